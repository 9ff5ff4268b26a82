/*
 * Runs FileStore on real temporary folders and checks what a new run finds after failed calls,
 * damage and odd files. FailingFiles sits between the store and the disk, counts calls in an
 * Outage that the test holds and makes chosen ones fail. save() writes one version number in two
 * places, and storedVersion() opens the folder anew to read it. A folder admits one open store at
 * a time, so tests close theirs, by scope or reset(), before they look.
 */
#include "platform/file_store.h"

#include <gmock/gmock.h>

#include <sys/stat.h>

#include <cerrno>
#include <climits>

#include "support/temp_folder.h"

namespace mirabont {
namespace {

using testing::HasSubstr;

/// Which calls fail: from number `first` on, `count` of them.
struct Outage {
  int first = INT_MAX;
  int count = 0;
  int calls = 0;
  std::vector<std::string> log;

  // Calls are numbered from 0 and counted as they are made, so with first = 2 this turns true at
  // the third call.
  bool struck() const { return calls > first; }
};

/// Real files behind calls that fail as the outage says. Writes are short, as POSIX allows.
class FailingFiles : public FileSystem {
 public:
  explicit FailingFiles(Outage& outage) : outage_(outage) {}

  int open(const std::filesystem::path& path, int flags) override {
    return fails("open") ? -1 : FileSystem::open(path, flags);
  }
  ssize_t read(int file, std::span<char> buffer) override {
    return fails("read") ? -1 : FileSystem::read(file, buffer);
  }
  ssize_t write(int file, std::string_view bytes) override {
    // At most 32 bytes go out at a time, so the store has to keep writing until the rest is done.
    return fails("write") ? -1 : FileSystem::write(file, bytes.substr(0, 32));
  }
  int sync(int file) override { return fails("sync") ? -1 : FileSystem::sync(file); }
  int close(int file) override {
    // The descriptor is closed even when a failure is reported, so the test process does not leak
    // it.
    FileSystem::close(file);
    return fails("close") ? -1 : 0;
  }
  int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
    return fails("rename") ? -1 : FileSystem::rename(from, to);
  }
  int lock(int file) override { return fails("lock") ? -1 : FileSystem::lock(file); }

 private:
  bool fails(const std::string& call) {
    // A call repeated in a row is noted once, so several short writes show as one "write".
    if (outage_.log.empty() || outage_.log.back() != call) outage_.log.push_back(call);
    // With first = 2 and count = 1, successive calls give -2, -1, 0 and 1, and just the 0 fails.
    // The default first = INT_MAX keeps the value negative.
    const int into_outage = outage_.calls++ - outage_.first;
    errno = ENOSPC;
    return into_outage >= 0 && into_outage < outage_.count;
  }

  Outage& outage_;
};

std::unique_ptr<FileStore> open(const TempFolder& folder) {
  return std::move(*FileStore::open(folder.path()));
}

// Hands back the result itself, since opening may fail under an outage. The store's files keep a
// reference to the outage, so declare it before the store.
auto open(const TempFolder& folder, Outage& outage) {
  return FileStore::open(folder.path(), std::make_unique<FailingFiles>(outage));
}

bool save(Store& store, int version) {
  store.globals().set("version", version);
  store.slot("room1").set("version", version);
  return store.flush();
}

/// The version that a new run finds; 0 for an empty store.
int storedVersion(const TempFolder& folder) {
  const auto store = open(folder);
  // Both places were written in one flush; a difference would mean a half-stored state.
  EXPECT_EQ(store->globals(), store->slot("room1"));
  return store->globals().get<int>("version");
}

TEST(FileStore, ValuesReadBackAsWritten) {
  const Record record{{{"flag", true},
                       {"one", 1},
                       {"least", INT_MIN},
                       {"text", std::string("鍵 \"1\"\n")},
                       {"digits", std::string("12")},
                       {"numbers", std::vector{3, -1, INT_MAX}},
                       {"texts", std::vector<std::string>{"key=1", "2"}},
                       {"no numbers", std::vector<int>{}},
                       {"no texts", std::vector<std::string>{}}}};
  const TempFolder folder;
  {
    const auto store = open(folder);
    store->globals() = store->slot("room3") = record;
    ASSERT_TRUE(store->flush());
    // Set after the flush and absent below: closing a store does not write.
    store->globals().set("unflushed", true);
  }
  const auto store = open(folder);
  EXPECT_EQ(store->globals(), record);
  EXPECT_EQ(store->slot("room3"), record);
}

TEST(FileStore, SyncsTheFileBeforeRenamingAndTheFolderAfter) {
  const TempFolder folder;
  Outage outage;
  auto store = open(folder, outage);
  outage = {};
  ASSERT_TRUE(save(**store, 1));
  // The first sync puts the bytes on disk before the final name points to them; the second, on the
  // folder, makes the rename itself last.
  EXPECT_THAT(outage.log, testing::ElementsAre("open", "write", "sync", "close", "rename", "sync"));
}

TEST(FileStore, AFlushThatFailsAtAnyCallLeavesTheOldOrTheNew) {
  // An outage that never ends leaves the disk as a crash at that call would.
  for (const int length : {1, INT_MAX}) {
    // The outage starts one call later each round, until the flush finishes before reaching it and
    // the loop breaks.
    for (int call = 0;; ++call) {
      SCOPED_TRACE(testing::Message() << length << " failures from call " << call);
      const TempFolder folder;
      Outage outage;
      bool struck = false;
      {
        auto store = open(folder, outage);
        ASSERT_TRUE(save(**store, 1) && save(**store, 2));
        // Assigning a fresh outage sets calls back to 0, so the numbering starts with this flush.
        outage = {.first = call, .count = length};
        const bool saved = save(**store, 3);
        struck = outage.struck();
        EXPECT_NE(saved, struck);
      }
      if (!struck) {
        EXPECT_EQ(storedVersion(folder), 3);
        break;
      }
      // Version 3 is allowed after a reported failure: if the folder sync fails, the rename has
      // already been done.
      EXPECT_THAT(storedVersion(folder), testing::AnyOf(2, 3));
    }
  }
}

TEST(FileStore, TheNextFlushMakesUpForAFailedOne) {
  for (int call = 0, saved = false; !saved; ++call) {
    const TempFolder folder;
    Outage outage;
    {
      auto store = open(folder, outage);
      ASSERT_TRUE(save(**store, 1));
      outage = {.first = call, .count = 1};
      saved = save(**store, 2);
      outage = {};
      // Version 2 may be on disk although its flush failed, so the store must write 1 again and
      // not skip it as equal to its last success.
      EXPECT_TRUE(save(**store, 1));
    }
    EXPECT_EQ(storedVersion(folder), 1) << "call " << call;
  }
}

TEST(FileStore, AFailureWhileOpeningIsNeverTakenForAnEmptyStore) {
  const TempFolder folder;
  ASSERT_TRUE(save(*open(folder), 1));
  for (int call = 0, struck = true; struck; ++call) {
    Outage outage{.first = call, .count = 1};
    auto store = open(folder, outage);
    struck = outage.struck();
    // A store that opens must hold version 1, where an empty one would give 0; a refusal is
    // accepted if a call failed.
    EXPECT_TRUE(store ? (*store)->globals().get<int>("version") == 1 : struck) << "call " << call;
  }
}

TEST(FileStore, DamagedFilesAreSetAsideAndTheLastGoodCopyIsUsed) {
  const TempFolder folder;
  const std::string file = FileStore::fileIn(folder.path());
  // An empty file, a text cut short, a wrong type in either place, and valid JSON padded with 5 <<
  // 20 = 5,242,880 spaces.
  const std::vector<std::string> damages = {
      "", R"({"globals": {"version": 2}, "slo)", R"({"globals": [], "slots": {}})",
      R"({"globals": {}, "slots": []})",
      R"({"globals": {}, "slots": {}})" + std::string(5 << 20, ' ')};
  for (const std::string& damage : damages) {
    // The second save leaves version 1 as the last good copy, which is what the store falls back
    // on.
    for (const int version : {1, 2}) ASSERT_TRUE(save(*open(folder), version));
    writeFile(file, damage);
    EXPECT_EQ(storedVersion(folder), 1) << damage.substr(0, 40);
  }
  // The loop's last damaged file has been moved away, so with the copy spoilt too nothing is left
  // to read and the store starts empty.
  writeFile(file + ".last-good", "also damaged");
  {
    const auto afresh = open(folder);
    EXPECT_EQ(afresh->globals().get<int>("version"), 0);
    EXPECT_THAT(afresh->setAside(), testing::ElementsAre(file + ".last-good.damaged-1"));
  }

  for (const int version : {3, 4}) ASSERT_TRUE(save(*open(folder), version));
  for (std::size_t i = 0; i < damages.size(); ++i) {
    EXPECT_EQ(readFile(file + ".damaged-" + std::to_string(i + 1)), damages[i]);
  }
  EXPECT_EQ(readFile(file + ".last-good.damaged-1"), "also damaged");
}

TEST(FileStore, AnythingButARegularFileIsSetAsideUnread) {
  for (const std::string kind : {"fifo", "link to /dev/zero", "folder"}) {
    SCOPED_TRACE(kind);
    const TempFolder folder;
    const std::filesystem::path file = FileStore::fileIn(folder.path());
    if (kind == "fifo") {
      ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    }
    if (kind == "folder") std::filesystem::create_directory(file);
    if (kind.starts_with("link")) std::filesystem::create_symlink("/dev/zero", file);
    // Opening a fifo for reading can wait for a writer, and /dev/zero never ends, so the kind of
    // file must be judged before any read.
    const auto store = FileStore::open(folder.path());
    ASSERT_TRUE(store) << store.error();
    EXPECT_THAT((*store)->setAside(), testing::ElementsAre(file.string() + ".damaged-1"));
    EXPECT_TRUE(save(**store, 1));
  }
}

TEST(FileStore, AValueThatCannotBeReadCostsThatValueAlone) {
  const TempFolder folder;
  const std::string file = FileStore::fileIn(folder.path());
  // Numbers are cut toward zero and kept if they fit an int: 4294967298 is 2^32 + 2 and must be
  // dropped, not wrapped to 2. One wrong entry costs its whole list.
  const std::string text = R"({"globals": {"cut": 2.9, "below": -2.9, "vast": 4294967298,
      "huge": 1e300, "none": null, "odd": {"numbers": [1, "2"]}, "other": {"lists": []},
      "kept": "1,0"},
    "slots": {"room1": {"now_room_number": 2.5, "load_flag": true,
                        "keys": {"numbers": [1.5, 0]}, "items": {"texts": ["a=1", 2]}},
              "room2": 7}})";
  writeFile(file, text);
  {
    const auto store = open(folder);
    EXPECT_EQ(store->globals(),
              (Record{{{"cut", 2}, {"below", -2}, {"kept", std::string("1,0")}}}));
    EXPECT_EQ(store->slot("room1"),
              (Record{{{"now_room_number", 2}, {"load_flag", true}, {"keys", std::vector{1, 0}}}}));
    EXPECT_TRUE(store->setAside().empty());
    EXPECT_EQ(readFile(file + ".damaged-1"), text) << "the file as it was is kept";
    EXPECT_TRUE(store->flush());
  }
  EXPECT_EQ(open(folder)->globals().get<int>("cut"), 2);
  EXPECT_FALSE(std::filesystem::exists(file + ".damaged-2"));
}

/// Real files, except that no copy of a damaged file can be made while the disk is full.
class NoRoomForCopies : public FileSystem {
 public:
  // Held by reference, so that a test can end the shortage while the store is open.
  explicit NoRoomForCopies(const bool& full) : full_(full) {}
  int open(const std::filesystem::path& path, int flags) override {
    if (!full_ || path.string().find(".damaged-") == std::string::npos)
      return FileSystem::open(path, flags);
    errno = ENOSPC;
    return -1;
  }

 private:
  const bool& full_;
};

TEST(FileStore, AFileWithValuesLeftOutIsCopiedOnceAndNotWrittenOverUntilItIs) {
  const TempFolder folder;
  const std::string file = FileStore::fileIn(folder.path());
  const std::string text = R"({"globals": {"kept": 1, "lost": 1e400}, "slots": {}})";
  writeFile(file, text);
  for (int run = 0; run < 2; ++run) open(folder);
  EXPECT_EQ(readFile(file + ".damaged-1"), text);
  EXPECT_FALSE(std::filesystem::exists(file + ".damaged-2")) << "one copy of one content";

  std::filesystem::remove(file + ".damaged-1");
  bool full = true;
  auto store = std::move(*FileStore::open(folder.path(), std::make_unique<NoRoomForCopies>(full)));
  EXPECT_EQ(store->globals().get<int>("kept"), 1);
  store->globals().set("kept", 2);
  EXPECT_FALSE(store->flush()) << "a failed copy is told as a failed write";
  // Until the copy exists, this file is the one place that still has "lost", so it must stay as it
  // was.
  EXPECT_EQ(readFile(file), text);
  full = false;
  // The copy must be made before the file is replaced, or it would hold the new text.
  EXPECT_TRUE(store->flush());
  EXPECT_EQ(readFile(file + ".damaged-1"), text);
  store.reset();
  EXPECT_EQ(open(folder)->globals().get<int>("kept"), 2);
}

TEST(FileStore, ASecondCopyIsRefusedWhileTheFirstRuns) {
  const TempFolder folder;
  auto first = open(folder);
  const auto second = FileStore::open(folder.path());
  ASSERT_FALSE(second);
  EXPECT_THAT(second.error(), HasSubstr("another copy"));
  // The refused attempt must not disturb the store that is already open.
  EXPECT_TRUE(save(*first, 1));
  first.reset();
  EXPECT_EQ(storedVersion(folder), 1);
}

}  // namespace
}  // namespace mirabont
