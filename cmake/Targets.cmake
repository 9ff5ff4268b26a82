# mirabont_library(<name> <folder> [<dependency>...])
# A static library of every source in the folder, whose headers are included from its parent.
function(mirabont_library name folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  add_library(${name} STATIC ${sources})
  cmake_path(ABSOLUTE_PATH folder)
  cmake_path(GET folder PARENT_PATH parent)
  target_include_directories(${name} PUBLIC ${parent})
  target_link_libraries(${name} PUBLIC ${ARGN})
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
