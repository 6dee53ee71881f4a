/*
 * Wraps POSIX file calls so that each failure comes back as a Result carrying the system's text.
 * Reading delegates to read_regular_file and then checks the encoding, while writing loops over a
 * descriptor whose owner closes it on every return path.
 */
#include "core/settings/file_io.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "core/util/file_read.hpp"
#include "core/util/utf8.hpp"

namespace zorv::settings {
namespace {

// Sole owner of one descriptor; copying is deleted because two owners would close the same number
// twice. A negative value means nothing is open.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  // Closes now so that a failing close is reported; returns errno or 0.
  int close() {
    const int rc = ::close(fd_);
    // Cleared even when close failed, so the destructor cannot close a number the system may have
    // handed out again.
    fd_ = -1;
    return rc == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

}  // namespace

std::string system_error_text(int error_number) {
  return std::generic_category().message(error_number);
}

std::string system_error_text(const std::error_code& error) {
  return error.message();
}

bool metadata_readable(const std::filesystem::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

Result<std::string> read_utf8_file(const std::filesystem::path& path) {
  // Never a FIFO or a device put in place of a settings file: reading one would hang.
  auto text = read_regular_file(path);
  if (!text) return fail(text.error());
  if (!is_utf8(*text)) return fail("stream did not contain valid UTF-8");
  return text;
}

Status write_file_in_place(const std::filesystem::path& path, std::string_view bytes) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  if (fd.get() < 0) return fail(system_error_text(errno));
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd.get(), bytes.data(), bytes.size());
    if (n < 0) {
      // Interrupted by a signal before anything was written, so the same bytes are offered again.
      if (errno == EINTR) continue;
      return fail(system_error_text(errno));
    }
    // A write may take fewer bytes than offered: with 10 left and n = 4, the next pass offers the
    // remaining 6.
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  if (const int error = fd.close(); error != 0) return fail(system_error_text(error));
  return ok_status();
}

}  // namespace zorv::settings
