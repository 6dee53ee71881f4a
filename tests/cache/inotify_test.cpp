#include "platform/linux/inotify_watcher.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <future>
#include <filesystem>
#include <mutex>
#include <stdexcept>
#include <system_error>

#include "cache_support.hpp"

namespace zorv::platform {
namespace {

using cache::WatchEvent;
using cache::WatchKind;
using cache::testing::TempFolder;
namespace fs = std::filesystem;

// Every notification the real watcher delivers, as "<kind> <name>[,<name>]", and how
// many batches brought them.
class Recorder {
 public:
  cache::WatchHandler handler() {
    return [this](const Result<cache::WatchBatch>& batch) {
      std::vector<std::string> texts;
      if (!batch) texts.push_back("error " + batch.error());
      for (const WatchEvent& event : batch ? *batch : cache::WatchBatch{}) {
        static const char* const kKinds[] = {"created", "modified", "removed", "renamed", "rescan", "other"};
        std::string text = kKinds[static_cast<int>(event.kind)];
        if (!event.reason.empty()) text += " " + event.reason;
        for (std::size_t i = 0; i < event.paths.size(); ++i)
          text += (i == 0 ? " " : ",") + event.paths[i].filename().string();
        texts.push_back(std::move(text));
      }
      std::lock_guard lock(mutex_);
      ++batches_;
      seen_.insert(seen_.end(), texts.begin(), texts.end());
      changed_.notify_all();
    };
  }

  std::size_t batches() {
    std::lock_guard lock(mutex_);
    return batches_;
  }

  // Waits until `expected` (or any of `alternatives`) has been seen since the last one
  // waited for; the bound only keeps a broken watcher from hanging the suite.
  bool wait_for(const std::string& expected, const std::vector<std::string>& alternatives = {}) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] {
      for (std::size_t i = from_; i < seen_.size(); ++i)
        if (seen_[i] == expected || std::find(alternatives.begin(), alternatives.end(), seen_[i]) != alternatives.end()) {
          from_ = i + 1;
          return true;
        }
      return false;
    });
  }

  std::vector<std::string> seen() {
    std::lock_guard lock(mutex_);
    return seen_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> seen_;
  std::size_t from_ = 0;
  std::size_t batches_ = 0;
};

// A watcher of `folder` whose handler holds the watcher's thread on its first batch until
// release(): what happens meanwhile queues up in the kernel and is read afterwards.
class HeldWatcher {
 public:
  explicit HeldWatcher(const fs::path& folder) : held_(gate_) {
    auto record = recorder.handler();
    auto watcher = InotifyWatcherFactory().create([this, record](const Result<cache::WatchBatch>& batch) {
      if (calls_++ == 0) {
        entered_.set_value();
        std::lock_guard wait_for_the_test(gate_);
      }
      record(batch);
    });
    if (!watcher) throw std::runtime_error(watcher.error());
    watcher_ = std::move(*watcher);
    if (auto watched = watcher_->watch(folder); !watched) throw std::runtime_error(watched.error());
  }
  ~HeldWatcher() {
    release();
    watcher_.reset();
  }
  HeldWatcher(const HeldWatcher&) = delete;
  HeldWatcher& operator=(const HeldWatcher&) = delete;

  // Waits until the handler holds the thread (after the first change the test makes).
  void wait_until_held() { entered_.get_future().wait(); }
  void release() {
    if (held_.owns_lock()) held_.unlock();
  }

  Recorder recorder;

 private:
  std::mutex gate_;
  std::unique_lock<std::mutex> held_;
  std::promise<void> entered_;
  std::atomic<int> calls_{0};
  std::unique_ptr<cache::FolderWatcher> watcher_;
};

TEST(InotifyWatcher, ReportsChangesOfTheFolderItselfOnly) {
  TempFolder folder;
  TempFolder elsewhere;
  fs::create_directory(folder / "sub");
  Recorder recorder;
  InotifyWatcherFactory factory;
  auto watcher = factory.create(recorder.handler());
  ASSERT_TRUE(watcher.ok()) << watcher.error();
  ASSERT_TRUE((*watcher)->watch(folder.path()).ok());

  folder.write("5.run", "{}");
  EXPECT_TRUE(recorder.wait_for("created 5.run"));
  EXPECT_TRUE(recorder.wait_for("modified 5.run"));

  folder.write("5.run", "{\"win\":true}");
  EXPECT_TRUE(recorder.wait_for("modified 5.run"));

  fs::rename(folder / "5.run", folder / "6.run");
  EXPECT_TRUE(recorder.wait_for("renamed 5.run,6.run"));

  fs::rename(folder / "6.run", elsewhere / "6.run");
  EXPECT_TRUE(recorder.wait_for("removed 6.run"));

  fs::rename(elsewhere / "6.run", folder / "7.run");
  EXPECT_TRUE(recorder.wait_for("created 7.run"));

  fs::remove(folder / "7.run");
  EXPECT_TRUE(recorder.wait_for("removed 7.run"));

  // Nothing inside a sub-folder is reported; the marker written after it shows that the
  // watcher got that far.
  folder.write("sub/8.run", "{}");
  folder.write("marker", "");
  EXPECT_TRUE(recorder.wait_for("created marker"));
  for (const auto& seen : recorder.seen()) EXPECT_EQ(seen.find("8.run"), std::string::npos) << seen;
}

constexpr const char* kAppeared = "rescan the folder appeared";
constexpr const char* kGone = "rescan the folder was removed, moved or replaced";

TEST(InotifyWatcher, FollowsTheFolderThroughItsAbsenceAndReplacement) {
  // Each case starts with <root>/saves/history present or not, then takes its steps: an
  // action and the notification it must bring (empty: none awaited), or else one of the
  // alternatives.
  struct Step {
    std::function<void(const fs::path& root)> act;
    std::string expected;
    std::vector<std::string> alternatives = {};
  };
  struct Case {
    const char* name;
    bool present;
    std::vector<Step> steps;
  };
  const auto write = [](fs::path path) {
    return [path = std::move(path)](const fs::path& root) { std::ofstream(root / path) << "{}"; };
  };
  const Case cases[] = {
      {"not there yet, two folders short of it",
       false,
       {{[](const fs::path& root) { fs::create_directories(root / "saves/history"); }, kAppeared},
        {write("saves/history/1.run"), "created 1.run"}}},
      {"deleted, then created again",
       true,
       {{[](const fs::path& root) { fs::remove_all(root / "saves/history"); }, kGone},
        {[](const fs::path& root) { fs::create_directory(root / "saves/history"); }, kAppeared},
        {write("saves/history/2.run"), "created 2.run"}}},
      {"its whole branch deleted, then created again",
       true,
       {{[](const fs::path& root) { fs::remove_all(root / "saves"); }, kGone},
        {[](const fs::path& root) { fs::create_directories(root / "saves/history"); }, kAppeared},
        {write("saves/history/3.run"), "created 3.run"}}},
      {"moved away: what is written into it there is not reported",
       true,
       {{[](const fs::path& root) { fs::rename(root / "saves/history", root / "old"); }, kGone},
        {write("old/4.run"), ""},
        {[](const fs::path& root) { fs::create_directory(root / "saves/history"); }, kAppeared},
        {write("saves/history/5.run"), "created 5.run"}}},
      {"replaced by another folder renamed into its place",
       true,
       {{[](const fs::path& root) {
           fs::create_directory(root / "staged");
           fs::rename(root / "saves/history", root / "old");
           fs::rename(root / "staged", root / "saves/history");
         },
         kGone},
        // Whether the watcher looked between the two renames (and then waits for the new
        // folder to appear, which may come after this write) or after them is the
        // scheduler's choice; either way the file is accounted for.
        {write("saves/history/6.run"), "created 6.run", {kAppeared}},
        {write("saves/history/7.run"), "created 7.run"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder root;
    if (c.present) fs::create_directories(root / "saves/history");
    Recorder recorder;
    auto watcher = InotifyWatcherFactory().create(recorder.handler());
    ASSERT_TRUE(watcher.ok()) << watcher.error();
    ASSERT_TRUE((*watcher)->watch(root / "saves/history").ok());
    for (const Step& step : c.steps) {
      step.act(root.path());
      if (!step.expected.empty()) {
        ASSERT_TRUE(recorder.wait_for(step.expected, step.alternatives))
            << step.expected << " not among " << ::testing::PrintToString(recorder.seen());
      }
    }
    watcher->reset();
    for (const auto& seen : recorder.seen()) {
      EXPECT_EQ(seen.find("4.run"), std::string::npos) << seen;
      EXPECT_EQ(seen.find("error"), std::string::npos) << seen;
    }
  }
}

TEST(InotifyWatcher, ALostQueueAsksForOneRescanInsteadOfItsPieces) {
  // The handler is held on its first notification while far more changes than the
  // kernel queues are made; the run files written last are among those dropped.
  const long queue = [] {
    long size = 16384;
    std::ifstream("/proc/sys/fs/inotify/max_queued_events") >> size;
    return size;
  }();
  if (queue > 1'000'000) GTEST_SKIP() << "the inotify queue holds " << queue << " events here";
  TempFolder folder;
  HeldWatcher held(folder.path());
  Recorder& recorder = held.recorder;

  folder.write("first.txt", "");
  held.wait_until_held();  // from here on the kernel's queue fills up
  // Alternating between two files: the kernel merges only a change equal to the last one
  // queued, so each write is one more event.
  {
    std::ofstream a(folder / "a.txt"), b(folder / "b.txt");
    for (long i = 0; i < queue + 16; ++i) (i % 2 == 0 ? a : b) << 'x' << std::flush;
  }
  for (int i = 1; i <= 20; ++i) folder.write(std::to_string(i) + ".run", "{}");
  held.release();

  EXPECT_TRUE(recorder.wait_for("rescan the inotify queue overflowed; some changes were not seen"));
  folder.write("marker", "");
  EXPECT_TRUE(recorder.wait_for("created marker"));
  // The whole queue came in one batch with its overflow: one rescan stands for it, no
  // single change of it is handed on.
  EXPECT_EQ(recorder.seen(), (std::vector<std::string>{
                                 "created first.txt",
                                 "rescan the inotify queue overflowed; some changes were not seen",
                                 "created marker",
                             }));
}

TEST(InotifyWatcher, ChangesQueuedTogetherComeInOneBatch) {
  TempFolder folder;
  HeldWatcher held(folder.path());
  folder.write("first.txt", "");
  held.wait_until_held();
  for (int i = 1; i <= 300; ++i) folder.write(std::to_string(i) + ".run", "{}");
  fs::remove(folder / "7.run");
  held.release();

  ASSERT_TRUE(held.recorder.wait_for("removed 7.run"));
  // The first batch (held), then everything queued meanwhile, in order.
  EXPECT_EQ(held.recorder.batches(), 2u);
  const auto seen = held.recorder.seen();
  EXPECT_EQ(std::count(seen.begin(), seen.end(), "created 300.run"), 1);
  EXPECT_LT(std::find(seen.begin(), seen.end(), "created 7.run"), std::find(seen.begin(), seen.end(), "removed 7.run"));
}

TEST(InotifyWatcher, AFolderOnTheWayRenamedAwayAndBackAsksForARescan) {
  // Both renames are read in one batch, after them: the path names the very folder it
  // named before, yet whatever was read there meanwhile may have failed.
  for (const char* parent : {"account", "account/profile", "account/profile/saves", "account/profile/saves/history"}) {
    SCOPED_TRACE(parent);
    TempFolder root;
    fs::create_directories(root / "account/profile/saves/history");
    HeldWatcher held(root / "account/profile/saves/history");
    root.write("account/profile/saves/history/1.run", "{}");
    held.wait_until_held();
    fs::rename(root / parent, root / (std::string(parent) + ".away"));
    fs::rename(root / (std::string(parent) + ".away"), root / parent);
    held.release();

    EXPECT_TRUE(held.recorder.wait_for("rescan a folder on the way to it was moved and came back", {kGone}))
        << ::testing::PrintToString(held.recorder.seen());
    root.write("account/profile/saves/history/2.run", "{}");
    EXPECT_TRUE(held.recorder.wait_for("created 2.run")) << ::testing::PrintToString(held.recorder.seen());
  }
}

TEST(InotifyWatcher, APathThatCannotBeWatchedIsToldOnceAndWaitedFor) {
  TempFolder root;
  fs::create_directory(root / "saves");
  fs::create_directory_symlink("history", root / "saves/history");  // names itself
  Recorder recorder;
  auto watcher = InotifyWatcherFactory().create(recorder.handler());
  ASSERT_TRUE(watcher.ok()) << watcher.error();
  ASSERT_TRUE((*watcher)->watch(root / "saves/history").ok());
  const std::string told = "error cannot watch " + (root / "saves/history").string() + ": " +
                           std::error_code(ELOOP, std::system_category()).message();
  ASSERT_TRUE(recorder.wait_for(told)) << ::testing::PrintToString(recorder.seen());

  // Another link to itself renamed over it: the same loop, not told again.
  fs::create_directory_symlink("history", root / "saves/t");
  fs::rename(root / "saves/t", root / "saves/history");
  fs::remove(root / "saves/history");
  fs::create_directory(root / "saves/history");
  ASSERT_TRUE(recorder.wait_for(kAppeared)) << ::testing::PrintToString(recorder.seen());
  root.write("saves/history/1.run", "{}");
  // The folder's creation can still be queued as the file is written: it then comes in one
  // batch with the file's event, and the rescan for the changed path accounts for both.
  EXPECT_TRUE(recorder.wait_for("created 1.run", {"rescan a folder on the way to it was moved and came back"}))
      << ::testing::PrintToString(recorder.seen());
  const auto seen = recorder.seen();
  EXPECT_EQ(std::count_if(seen.begin(), seen.end(), [](const std::string& s) { return s.starts_with("error"); }), 1)
      << ::testing::PrintToString(seen);
}

TEST(InotifyWatcher, StopsWhenDestroyedAndNeverCallsItsHandlerAfterwards) {
  TempFolder folder;
  Recorder recorder;
  {
    auto watcher = InotifyWatcherFactory().create(recorder.handler());
    ASSERT_TRUE(watcher.ok());
    ASSERT_TRUE((*watcher)->watch(folder.path()).ok());
    folder.write("1.run", "{}");
    EXPECT_TRUE(recorder.wait_for("created 1.run"));
  }
  const auto before = recorder.seen().size();
  folder.write("2.run", "{}");
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(recorder.seen().size(), before);
}

}  // namespace
}  // namespace zorv::platform
