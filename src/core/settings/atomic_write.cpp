#include "core/settings/atomic_write.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "core/settings/file_io.hpp"

namespace zorv::settings {
namespace {

// Unique within the folder: the process id tells processes apart, the counter calls.
std::filesystem::path temporary_beside(const std::filesystem::path& path) {
  static std::atomic<unsigned> counter{0};
  std::string name = "." + path.filename().string() + ".tmp-" + std::to_string(::getpid()) + "-" +
                     std::to_string(counter.fetch_add(1));
  return path.parent_path() / name;
}

Status write_all(int fd, std::string_view bytes) {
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

}  // namespace

Status write_file_atomically(const std::filesystem::path& path, std::string_view bytes, mode_t mode) {
  const std::filesystem::path temporary = temporary_beside(path);
  const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
  if (fd < 0) return fail(system_error_text(errno));
  // The umask may have narrowed the bits; the caller's mode is what the file must carry.
  Status status = ::fchmod(fd, mode) == 0 ? write_all(fd, bytes) : Status(fail(system_error_text(errno)));
  if (status.ok() && ::fsync(fd) != 0) status = fail(system_error_text(errno));
  if (::close(fd) != 0 && status.ok()) status = fail(system_error_text(errno));
  if (status.ok() && ::rename(temporary.c_str(), path.c_str()) != 0) status = fail(system_error_text(errno));
  if (!status.ok()) ::unlink(temporary.c_str());
  return status;
}

}  // namespace zorv::settings
