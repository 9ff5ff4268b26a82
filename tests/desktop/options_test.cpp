/*
 * Feeds command lines to parseOptions and checks that a wrong one is refused with a message that
 * names the option, and that a right one is taken over.
 */
#include "desktop/options.h"

#include <gmock/gmock.h>

#include <vector>

namespace mirabont {
namespace {

TEST(Options, NamesTheOptionThatIsWrong) {
  // An option name in the place of a value counts as a missing value, so "--size --config"
  // complains about --size and does not take "--config" as a size. 12x12 has the right form, but
  // both sides are below 120.
  const std::pair<std::vector<const char*>, const char*> cases[] = {
      {{"--size"}, "--size takes a value, WxH"},
      {{"--size", "--config", "settings.json"}, "--size takes a value, WxH"},
      {{"--data-dir", "/tmp", "--config"}, "--config takes a value, FILE"},
      {{"--size", "12x12"}, R"(--size takes WxH, each from 120 to 8192, not "12x12")"}};
  for (const auto& [arguments, complaint] : cases) {
    // As in main(), the first entry is the program's name and is no option.
    std::vector<const char*> argv{"mirabont"};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    // The list has no null pointer at its end, so the parser must keep to the count it is given.
    const auto options = parseOptions(static_cast<int>(argv.size()), argv.data());
    ASSERT_FALSE(options) << complaint;
    EXPECT_THAT(options.error(), testing::HasSubstr(complaint));
  }
  const char* argv[] = {"mirabont", "--size", "540x960", "--data-dir", "/tmp/saves"};
  const auto options = parseOptions(5, argv);
  ASSERT_TRUE(options) << options.error();
  EXPECT_EQ(options->screen.height, 960);
}

}  // namespace
}  // namespace mirabont
