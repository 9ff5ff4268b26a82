# mirabont_library(<name> <folder> [<dependency>...] [EXCEPT <path in the folder>...])
# A static library of every source in the folder but those under the paths named, whose headers
# are included from its parent.
function(mirabont_library name folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCEPT")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  cmake_path(ABSOLUTE_PATH folder)
  foreach(path ${arg_EXCEPT})
    list(FILTER sources EXCLUDE REGEX "^${folder}/${path}")
  endforeach()
  add_library(${name} STATIC ${sources})
  cmake_path(GET folder PARENT_PATH parent)
  target_include_directories(${name} PUBLIC ${parent})
  target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS})
endfunction()

# mirabont_tests(<folder> <label> [<dependency>...])
# The program test-<folder> of every source in the folder, its cases carrying the ctest label.
function(mirabont_tests folder label)
  file(GLOB sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  cmake_path(GET folder FILENAME name)
  add_executable(test-${name} ${sources})
  target_link_libraries(test-${name} PRIVATE GTest::gmock_main ${ARGN})
  gtest_discover_tests(test-${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       TEST_PREFIX ${name}. NO_PRETTY_VALUES PROPERTIES LABELS ${label} TIMEOUT 900)
endfunction()
