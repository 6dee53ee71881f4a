#include "platform/linux/inotify_watcher.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "cache_support.hpp"

namespace zorv::platform {
namespace {

using cache::WatchEvent;
using cache::WatchKind;
using cache::testing::TempFolder;
namespace fs = std::filesystem;

// Every notification the real watcher delivers, as "<kind> <name>[,<name>]".
class Recorder {
 public:
  cache::WatchHandler handler() {
    return [this](const Result<WatchEvent>& notification) {
      std::string text;
      if (!notification) {
        text = "error " + notification.error();
      } else {
        static const char* const kKinds[] = {"created", "modified", "removed", "other"};
        text = kKinds[static_cast<int>(notification->kind)];
        for (std::size_t i = 0; i < notification->paths.size(); ++i)
          text += (i == 0 ? " " : ",") + notification->paths[i].filename().string();
      }
      std::lock_guard lock(mutex_);
      seen_.push_back(std::move(text));
      changed_.notify_all();
    };
  }

  // Waits (at most two seconds) until `expected` has been seen since the last call.
  bool wait_for(const std::string& expected) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(2), [&] {
      for (std::size_t i = from_; i < seen_.size(); ++i)
        if (seen_[i] == expected) {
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
  EXPECT_TRUE(recorder.wait_for("modified 5.run,6.run"));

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

TEST(InotifyWatcher, FailsOnAFolderThatIsNotThere) {
  TempFolder folder;
  Recorder recorder;
  auto watcher = InotifyWatcherFactory().create(recorder.handler());
  ASSERT_TRUE(watcher.ok());
  auto started = (*watcher)->watch(folder / "missing");
  ASSERT_FALSE(started.ok());
  EXPECT_EQ(started.error(), "No such file or directory");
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
