/*
 * Starts the program as a separate process under conditions it must refuse, and checks how it says
 * so. The fixture lays out a private home with the program and a small pack in it, which each test
 * then spoils in its own way. expectRefusal runs that copy and wants status 1 and a single line of
 * complaint.
 */
#include <gmock/gmock.h>

#include "hosted/process.h"
#include "platform/file_store.h"
#include "platform/pack.h"

namespace mirabont {
namespace {

using testing::HasSubstr;

/// A copy of the program with a data folder and a home of its own, and no display.
class BadStart : public testing::Test {
 protected:
  BadStart() {
    std::filesystem::copy_file(GAME_PROGRAM, home_ / "mirabont");
    writeFile(pack_file_, pack_);
  }

  void expectRefusal(std::vector<std::string> arguments, const std::string& complaint) {
    arguments.insert(arguments.begin(), home_ / "mirabont");
    Process game(arguments, {"HOME=" + home_.path().string()});
    EXPECT_EQ(game.wait(), 1) << complaint;
    // The pattern has to match the whole output, so a second line or a missing line end fails.
    EXPECT_THAT(game.errors(), testing::MatchesRegex("mirabont: [^\n]+\n"));
    EXPECT_THAT(game.errors(), HasSubstr(complaint));
  }

  // The folder is declared first because the pack's path is built from it.
  const TempFolder home_;
  const std::filesystem::path pack_file_ = home_ / "data/art.pack";
  const std::string pack_ = Pack::encode({.pictures = {{1, 1}}}, std::vector<std::string>{"image"});
};

TEST_F(BadStart, NoDisplay) { expectRefusal({}, "cannot open a display"); }

TEST_F(BadStart, BadOptions) {
  expectRefusal({"--fly"}, "--fly");
  // In turn: no height, a zero width, a third number, and a width too large for 32 bits.
  for (const char* size : {"540", "0x960", "540x960x2", "99999999999x960"}) {
    expectRefusal({"--size", size}, "--size takes WxH");
  }
}

TEST_F(BadStart, BadSettings) {
  expectRefusal({"--config", home_ / "missing.json"}, "missing.json: cannot be read");
  writeFile(home_ / ".config/mirabont/settings.json", R"({"colour": "red"})");
  expectRefusal({}, "unknown key \"colour\"");
}

TEST_F(BadStart, DamagedOrMissingPack) {
  // Only the last byte differs, so the file keeps its length and the damage has to be noticed from
  // the content.
  writeFile(pack_file_, pack_.substr(0, pack_.size() - 1) + "?");
  expectRefusal({}, "art.pack is damaged");
  std::filesystem::remove(pack_file_);
  expectRefusal({}, "cannot read the art pack");
}

TEST_F(BadStart, SavesInUseOrOutOfReach) {
  // Held until the test ends, so the store is still open here while the program tries to start.
  const auto first = FileStore::open(home_ / ".local/share/mirabont");
  expectRefusal({}, "another copy of the game");
  // The pack is a regular file, so no folder can be made beneath it.
  expectRefusal({"--data-dir", pack_file_ / "saves"}, "cannot make the folder");
}

TEST(Help, NamesEveryOptionAndNeedsNoDisplay) {
  Process game({GAME_PROGRAM, "--help"}, {});
  EXPECT_EQ(game.wait(), 0);
  EXPECT_THAT(game.output(), testing::AllOf(HasSubstr("--size WxH"), HasSubstr("--data-dir DIR"),
                                            HasSubstr("--config FILE")));
}

}  // namespace
}  // namespace mirabont
