#include "platform/linux/inotify_watcher.hpp"

#include <poll.h>
#include <sys/eventfd.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace zorv::platform {
namespace {

namespace fs = std::filesystem;
using cache::WatchEvent;
using cache::WatchKind;

std::string error_text(int error_number) { return std::error_code(error_number, std::system_category()).message(); }

// Closing the write half of a file's life is no change of its content, so IN_CLOSE_WRITE
// is not asked for: the last IN_MODIFY of a write already follows its data.
constexpr std::uint32_t kMask = IN_CREATE | IN_MODIFY | IN_ATTRIB | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO |
                                IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR;

// How long the second half of a rename may lag behind the first in the queue.
constexpr int kRenamePairWaitMs = 10;

struct RawEvent {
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
    if (::inotify_add_watch(inotify_.get(), folder.c_str(), kMask) < 0) return fail(error_text(errno));
    folder_ = folder;
    thread_ = std::thread([this] { run(); });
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

  // Everything queued right now; false when the descriptor failed.
  bool read_events(std::vector<RawEvent>& out) const {
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
      const ssize_t got = ::read(inotify_.get(), buffer, sizeof buffer);
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) return errno == EAGAIN;
      std::size_t at = 0;
      while (at + sizeof(inotify_event) <= static_cast<std::size_t>(got)) {
        inotify_event header;
        std::memcpy(&header, buffer + at, sizeof header);
        const char* name = buffer + at + sizeof header;
        out.push_back({header.mask, header.cookie, std::string(name, ::strnlen(name, header.len))});
        at += sizeof header + header.len;
      }
    }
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
    for (std::size_t i = 0; i < events.size(); ++i) {
      RawEvent& event = events[i];
      const std::uint32_t mask = event.mask;
      if ((mask & IN_Q_OVERFLOW) != 0) {
        handler_(fail("the inotify queue overflowed; some changes were not seen"));
      } else if ((mask & (IN_DELETE_SELF | IN_MOVE_SELF)) != 0) {
        handler_(fail("the watched folder " + folder_.string() + " was removed or moved"));
      } else if ((mask & IN_MOVED_FROM) != 0) {
        deliver_move_from(events, i);
      } else if ((mask & IN_MOVED_TO) != 0) {
        // A rename whose first half came from outside the folder: an arrival.
        if (!event.paired) handler_(WatchEvent{WatchKind::Created, {folder_ / event.name}});
      } else if ((mask & IN_CREATE) != 0) {
        handler_(WatchEvent{WatchKind::Created, {folder_ / event.name}});
      } else if ((mask & IN_DELETE) != 0) {
        handler_(WatchEvent{WatchKind::Removed, {folder_ / event.name}});
      } else if ((mask & (IN_MODIFY | IN_ATTRIB)) != 0) {
        handler_(WatchEvent{WatchKind::Modified, {folder_ / event.name}});
      }
    }
  }

  // A rename inside the folder names both paths as modified; one out of it (to another
  // folder, or to the trash) is a removal.
  void deliver_move_from(std::vector<RawEvent>& events, std::size_t i) {
    RawEvent& from = events[i];
    for (std::size_t j = i + 1; j < events.size(); ++j) {
      RawEvent& to = events[j];
      if ((to.mask & IN_MOVED_TO) == 0 || to.cookie != from.cookie) continue;
      handler_(WatchEvent{WatchKind::Modified, {folder_ / from.name, folder_ / to.name}});
      to.paired = true;
      return;
    }
    handler_(WatchEvent{WatchKind::Removed, {folder_ / from.name}});
  }

  FileDescriptor inotify_;
  FileDescriptor stop_;
  cache::WatchHandler handler_;
  fs::path folder_;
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
