#include "platform/linux/inotify_watcher.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/linux/path_lookups.hpp"

namespace zorv::platform {
namespace {

namespace fs = std::filesystem;
using cache::WatchEvent;
using cache::WatchKind;

std::string error_text(int error_number) { return std::error_code(error_number, std::system_category()).message(); }

// Closing the write half of a file's life is no change of its content, so IN_CLOSE_WRITE
// is not asked for: the last IN_MODIFY of a write already follows its data.
constexpr std::uint32_t kFolderMask = IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                      IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;
// Every folder in which a name on the way to the folder is looked up is watched for that
// name to change: a parent renamed and the path made again, a symlink replaced or pointed
// elsewhere, or, while the folder is missing, the next folder on the way appearing. The
// watch is added to whatever this instance already watches on that folder (IN_MASK_ADD),
// as the folder itself may be one of them. kFolderMask holds all of these bits, so a
// folder watch that replaces a path watch's mask keeps them.
constexpr std::uint32_t kPathMask =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_MASK_ADD;
// A watched folder itself is gone: deleted, moved away, or its file system unmounted.
constexpr std::uint32_t kFolderGone = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_UNMOUNT;
constexpr std::uint32_t kNameChanged = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO;

// How long the second half of a rename may lag behind the first in the queue.
constexpr int kRenamePairWaitMs = 10;
// A default kernel queue (16384 events) fits in a few of these reads.
constexpr int kMaxReadsPerBatch = 64;
// Setting up the watches retries while the tree changes under it; past this many tries
// it waits for the next event instead.
constexpr int kArmAttempts = 16;

struct RawEvent {
  int wd = -1;
  std::uint32_t mask = 0;
  std::uint32_t cookie = 0;
  std::string name;
  bool paired = false;  // the second half of a rename already delivered with its first
};

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  int release() { return std::exchange(fd_, -1); }

 private:
  int fd_;
};

class InotifyWatcher final : public cache::FolderWatcher {
 public:
  InotifyWatcher(int inotify_fd, int stop_fd, cache::WatchHandler handler)
      : inotify_(inotify_fd), stop_(stop_fd), handler_(std::move(handler)) {}

  ~InotifyWatcher() override {
    if (!thread_.joinable()) return;
    const std::uint64_t one = 1;
    // An eventfd write fails only when its counter would overflow, and then the thread
    // is being woken anyway.
    [[maybe_unused]] auto written = ::write(stop_.get(), &one, sizeof one);
    thread_.join();
  }
  InotifyWatcher(const InotifyWatcher&) = delete;
  InotifyWatcher& operator=(const InotifyWatcher&) = delete;

  Status watch(const fs::path& folder) override {
    if (thread_.joinable()) return fail("this watcher already watches a folder");
    folder_ = folder;
    std::error_code error;
    absolute_ = fs::absolute(folder, error);
    if (error) absolute_ = folder;
    if (auto armed = arm(); !armed) return fail(armed.error());
    thread_ = std::thread([this] {
      report_blocked();
      run();
    });
    return ok_status();
  }

 private:
  enum class Wait { Ready, Timeout, Stop };

  Wait wait(int timeout_ms) const {
    pollfd fds[2] = {{inotify_.get(), POLLIN, 0}, {stop_.get(), POLLIN, 0}};
    for (;;) {
      const int ready = ::poll(fds, 2, timeout_ms);
      if (ready < 0 && errno == EINTR) continue;
      if (ready < 0 || fds[1].revents != 0) return Wait::Stop;
      return ready == 0 ? Wait::Timeout : Wait::Ready;
    }
  }

  // Watches the folder the path names now (true), or only the way to it while it is
  // missing or cannot be watched (false; blocked_ then says why it cannot), and every
  // folder on the way; the message when nothing at all can be watched. Watches of folders
  // no longer on the way, and of a folder the path no longer names, are removed.
  Result<bool> arm() {
    for (int attempt = 0;; ++attempt) {
      const std::vector<PathLookup> lookups = path_lookups(absolute_);
      std::unordered_map<int, std::vector<std::string>> path;
      int path_error = 0;
      for (const PathLookup& lookup : lookups) {
        if (const int wd = ::inotify_add_watch(inotify_.get(), lookup.folder.c_str(), kPathMask); wd >= 0)
          path[wd].push_back(lookup.name);
        else if (errno != ENOENT && errno != ENOTDIR && errno != EACCES)
          path_error = errno;  // the way stays partly unwatched; a page load still notices
      }
      // After the way is watched: a folder that appears from here on is reported.
      const int folder_wd = ::inotify_add_watch(inotify_.get(), absolute_.c_str(), kFolderMask);
      const int folder_error = folder_wd < 0 ? errno : 0;
      adopt(std::move(path), folder_wd);
      if (folder_wd < 0 && path_.empty())
        return fail(error_text(folder_error != ENOENT && folder_error != ENOTDIR ? folder_error
                               : path_error != 0                                 ? path_error
                                                                                 : ENOENT));
      // A path that names no folder it can watch (a symlink loop, say) is waited for like a
      // missing one: the names on the way are watched, and changing them tries again.
      blocked_.clear();
      if (folder_wd < 0 && folder_error != ENOENT && folder_error != ENOTDIR) blocked_ = error_text(folder_error);
      // A name on the way may have changed before its folder was watched: that event is
      // lost, so look again rather than wait for it.
      if (path_lookups(absolute_) == lookups || attempt + 1 == kArmAttempts) return folder_wd >= 0;
    }
  }

  // Makes `path` and `folder_wd` the watches, removing the ones neither of them keeps.
  void adopt(std::unordered_map<int, std::vector<std::string>> path, int folder_wd) {
    const auto unused = [&](int wd) { return wd >= 0 && wd != folder_wd && path.count(wd) == 0; };
    // Fails harmlessly when the kernel already removed the watch with its folder.
    for (const auto& entry : path_)
      if (unused(entry.first) && entry.first != folder_wd_) (void)::inotify_rm_watch(inotify_.get(), entry.first);
    if (unused(folder_wd_)) (void)::inotify_rm_watch(inotify_.get(), folder_wd_);
    path_ = std::move(path);
    folder_wd_ = folder_wd;
  }

  // Whether `event`, of a folder on the way, may have changed what the path names.
  bool changes_the_path(const RawEvent& event) const {
    auto it = path_.find(event.wd);
    if (it == path_.end()) return false;
    if ((event.mask & kFolderGone) != 0) return true;
    return (event.mask & kNameChanged) != 0 &&
           std::find(it->second.begin(), it->second.end(), event.name) != it->second.end();
  }

  // Everything queued right now, up to kMaxReadsPerBatch buffers: a batch takes in what
  // the kernel has (so an overflow is seen together with the changes it cut short), yet
  // stays bounded while changes keep coming. False when the descriptor failed.
  bool read_events(std::vector<RawEvent>& out) const {
    alignas(inotify_event) char buffer[64 * 1024];
    for (int reads = 0; reads < kMaxReadsPerBatch;) {
      const ssize_t got = ::read(inotify_.get(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return errno == EAGAIN;
      ++reads;
      std::size_t at = 0;
      while (at + sizeof(inotify_event) <= static_cast<std::size_t>(got)) {
        inotify_event header;
        std::memcpy(&header, buffer + at, sizeof header);
        const char* name = buffer + at + sizeof header;
        out.push_back({header.wd, header.mask, header.cookie, std::string(name, ::strnlen(name, header.len))});
        at += sizeof header + header.len;
      }
    }
    return true;
  }

  // Tells the handler once why the path cannot be watched, until that changes.
  void report_blocked() {
    if (blocked_ == reported_) return;
    reported_ = blocked_;
    if (!blocked_.empty()) handler_(fail("cannot watch " + folder_.string() + ": " + blocked_));
  }

  void run() {
    std::vector<RawEvent> events;
    for (;;) {
      if (wait(-1) == Wait::Stop) return;
      events.clear();
      if (!read_events(events)) {
        handler_(fail("failed to read inotify events: " + error_text(errno)));
        return;
      }
      // A rename's two halves are queued together; if the batch ends between them, give
      // the second a moment to arrive so that the pair is not taken for a removal.
      if (!events.empty() && (events.back().mask & IN_MOVED_FROM) != 0) {
        const Wait more = wait(kRenamePairWaitMs);
        if (more == Wait::Stop) return;
        if (more == Wait::Ready && !read_events(events)) {
          handler_(fail("failed to read inotify events: " + error_text(errno)));
          return;
        }
      }
      deliver(events);
    }
  }

  void deliver(std::vector<RawEvent>& events) {
    // After an overflow the single changes of this batch are an incomplete account: one
    // rescan after them covers all of them and whatever was dropped.
    const bool overflowed =
        std::any_of(events.begin(), events.end(), [](const RawEvent& e) { return (e.mask & IN_Q_OVERFLOW) != 0; });
    const int watched = folder_wd_;
    bool gone = false;   // the watched folder itself was deleted or moved
    bool moved = false;  // a name on the way to it changed
    std::vector<std::size_t> changes;  // the watched folder's own file events
    for (std::size_t i = 0; i < events.size(); ++i) {
      const RawEvent& event = events[i];
      if ((event.mask & IN_Q_OVERFLOW) != 0) continue;
      moved = moved || changes_the_path(event);
      if (watched < 0 || event.wd != watched) continue;  // a watch already given up, or a folder on the way
      if ((event.mask & kFolderGone) != 0) {
        gone = true;
      } else if (!gone) {
        changes.push_back(i);
      }
    }
    // Lost events may include those of the way to the folder.
    const bool rearm = overflowed || gone || moved;
    auto armed = rearm ? arm() : Result<bool>(watched >= 0);
    if (!armed) handler_(fail("cannot watch " + folder_.string() + ": " + armed.error()));
    report_blocked();

    std::string rescan;
    if (overflowed) {
      rescan = "the inotify queue overflowed; some changes were not seen";
    } else if (watched >= 0 && (gone || folder_wd_ != watched)) {
      // Whatever stands at the path from now on is another folder, or none; the changes
      // of this batch may belong to either, and the rescan accounts for them.
      rescan = "the folder was removed, moved or replaced";
    } else if (watched < 0 && armed && *armed) {
      rescan = "the folder appeared";
    } else if (watched >= 0 && moved) {
      // A name on the way changed and came back to the same folder (renamed away and
      // back): while it was away, files read there failed as if removed.
      rescan = "a folder on the way to it was moved and came back";
    }
    if (!rescan.empty()) {
      handler_(cache::WatchBatch{WatchEvent{WatchKind::Rescan, {}, rescan}});
      return;
    }
    // The path still names the folder watched: its own changes stand, handed on together.
    cache::WatchBatch batch;
    for (const std::size_t i : changes) add_file_event(events, i, batch);
    if (!batch.empty()) handler_(batch);
  }

  void add_file_event(std::vector<RawEvent>& events, std::size_t i, cache::WatchBatch& batch) const {
    RawEvent& event = events[i];
    const std::uint32_t mask = event.mask;
    if ((mask & IN_MOVED_FROM) != 0) {
      batch.push_back(move_from(events, i));
    } else if ((mask & IN_MOVED_TO) != 0) {
      // A rename whose first half came from outside the folder: an arrival.
      if (!event.paired) batch.push_back(WatchEvent{WatchKind::Created, {folder_ / event.name}});
    } else if ((mask & IN_CREATE) != 0) {
      batch.push_back(WatchEvent{WatchKind::Created, {folder_ / event.name}});
    } else if ((mask & IN_DELETE) != 0) {
      batch.push_back(WatchEvent{WatchKind::Removed, {folder_ / event.name}});
    } else if ((mask & (IN_MODIFY | IN_ATTRIB)) != 0) {
      batch.push_back(WatchEvent{WatchKind::Modified, {folder_ / event.name}});
    }
  }

  // A rename inside the folder names the old and the new path; one out of it (to another
  // folder, or to the trash) is a removal.
  WatchEvent move_from(std::vector<RawEvent>& events, std::size_t i) const {
    const RawEvent& from = events[i];
    for (std::size_t j = i + 1; j < events.size(); ++j) {
      RawEvent& to = events[j];
      if ((to.mask & IN_MOVED_TO) == 0 || to.cookie != from.cookie || to.wd != from.wd) continue;
      to.paired = true;
      return WatchEvent{WatchKind::Renamed, {folder_ / from.name, folder_ / to.name}};
    }
    return WatchEvent{WatchKind::Removed, {folder_ / from.name}};
  }

  FileDescriptor inotify_;
  FileDescriptor stop_;
  cache::WatchHandler handler_;
  fs::path folder_;    // as given: the paths handed to the handler start with it
  fs::path absolute_;  // for finding the folders on the way to it
  int folder_wd_ = -1;
  std::string blocked_;   // why the folder the path names cannot be watched, if it cannot
  std::string reported_;  // what report_blocked last told the handler
  // The folders on the way, each with the names looked up in it.
  std::unordered_map<int, std::vector<std::string>> path_;
  std::thread thread_;
};

}  // namespace

Result<std::unique_ptr<cache::FolderWatcher>> InotifyWatcherFactory::create(cache::WatchHandler handler) {
  FileDescriptor inotify(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (inotify.get() < 0) return fail(error_text(errno));
  FileDescriptor stop(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC));
  if (stop.get() < 0) return fail(error_text(errno));
  return std::unique_ptr<cache::FolderWatcher>(
      std::make_unique<InotifyWatcher>(inotify.release(), stop.release(), std::move(handler)));
}

}  // namespace zorv::platform
