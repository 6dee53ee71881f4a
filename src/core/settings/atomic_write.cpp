/*
 * Replaces files by way of a hidden temporary and clears away temporaries that dead processes
 * left. A write runs in a fixed order: create, set mode, write, flush, close, rename, flush the
 * folder. The cleanup shares no state with it, only the name format: what temporary_beside builds,
 * is_temporary_of must be able to take apart, so the two change together.
 */
#include "core/settings/atomic_write.hpp"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>
#include <system_error>

#include "core/settings/file_io.hpp"

namespace zorv::settings {
namespace {

constexpr std::string_view kTemporaryMark = ".tmp-";

// Unique within the folder: the process id tells processes apart, the counter calls.
std::filesystem::path temporary_beside(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  // For config.json in process 4321 the first call gives ".config.json.tmp-4321-0".
  std::string name = "." + path.filename().string() + std::string(kTemporaryMark) + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1));
  // Same folder as the target, because rename cannot cross file systems.
  return path.parent_path() / name;
}

Status write_all(int fd, std::string_view bytes) {
  // write may take only part: of 10 bytes with 4 taken, the next round offers the other 6.
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(system_error_text(errno));
    }
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return ok_status();
}

// The rename is an entry of the folder: only flushing the folder makes it last. File
// systems that cannot flush a folder say so with EINVAL; they have nothing to flush.
Status sync_folder(const std::filesystem::path& folder) {
  // A bare file name has an empty parent path, which stands for the current folder.
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fail(system_error_text(errno));
  Status status = ok_status();
  if (::fsync(fd) != 0 && errno != EINVAL && errno != ENOTSUP) status = fail(system_error_text(errno));
  ::close(fd);
  return status;
}

bool all_digits(std::string_view text) {
  // Empty is refused so that std::stol never gets a text without digits.
  if (text.empty()) return false;
  for (const char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  const std::filesystem::path temporary = temporary_beside(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  // O_EXCL refuses a name already present; that file is not this call's, so it is not unlinked.
  if (fd < 0) return fail(system_error_text(errno));
  // The umask may have narrowed the bits; the caller's mode is what the file must carry.
  Status status = ::fchmod(fd, mode) == 0 ? write_all(fd, bytes) : Status(fail(system_error_text(errno)));
  // Flushed before the rename, or a power loss could leave the new name on a file whose bytes
  // never arrived.
  if (status.ok() && ::fsync(fd) != 0) status = fail(system_error_text(errno));
  // Closed on every path, but an earlier error is the one reported.
  if (::close(fd) != 0 && status.ok()) status = fail(system_error_text(errno));
  if (status.ok() && ::rename(temporary.c_str(), path.c_str()) != 0) status = fail(system_error_text(errno));
  if (!status.ok()) {
    ::unlink(temporary.c_str());
    return status;
  }
  // A failure from here comes after the rename: `path` already holds the new bytes.
  return sync_folder(path.parent_path());
}

bool is_temporary_of(std::string_view name, std::string_view target, long* process_id) {
  if (name.size() < 1 + target.size() + kTemporaryMark.size() || name.front() != '.') return false;
  name.remove_prefix(1);
  if (!name.starts_with(target)) return false;
  name.remove_prefix(target.size());
  if (!name.starts_with(kTemporaryMark)) return false;
  name.remove_prefix(kTemporaryMark.size());
  const std::size_t dash = name.find('-');
  if (dash == std::string_view::npos) return false;
  const std::string_view pid = name.substr(0, dash);
  // At most nine digits, so the number fits a 32-bit long. A further dash, as in "12-3-4", fails
  // the counter check.
  if (!all_digits(pid) || pid.size() > 9 || !all_digits(name.substr(dash + 1))) return false;
  if (process_id != nullptr) *process_id = std::stol(std::string(pid));
  return true;
}

std::size_t remove_stale_temporaries(const std::filesystem::path& folder,
                                     std::initializer_list<std::string_view> targets) {
  std::size_t removed = 0;
  std::error_code error;
  std::filesystem::directory_iterator it(folder, error);
  if (error) return 0;
  for (const std::filesystem::directory_iterator end; it != end; it.increment(error)) {
    if (error) break;
    const std::string name = it->path().filename().string();
    for (const std::string_view target : targets) {
      // A 0 in the name counts as ended without asking, since kill would take it as the caller's
      // own process group.
      long pid = 0;
      if (!is_temporary_of(name, target, &pid)) continue;
      // Signal 0 only asks whether the process exists; EPERM means it does (another user's).
      const bool running = pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
      if (!running && ::unlink(it->path().c_str()) == 0) ++removed;
      break;
    }
  }
  return removed;
}

}  // namespace zorv::settings
