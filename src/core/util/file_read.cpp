#include "core/util/file_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <new>
#include <system_error>

namespace zorv {
namespace {

std::string error_text(int code) { return std::generic_category().message(code); }

std::string too_large(std::size_t limit) {
  if (limit % (std::size_t{1} << 20) == 0) return "file is larger than " + std::to_string(limit >> 20) + " MiB";
  return "file is larger than " + std::to_string(limit) + " bytes";
}

// What a non-regular file is called in the message; a folder keeps the system's wording.
std::string refusal(const struct stat& info) {
  return S_ISDIR(info.st_mode) ? error_text(EISDIR) : std::string("not a regular file");
}

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

Result<std::string> read_regular_file(const std::filesystem::path& path, std::size_t limit) {
  // Looked at before opening: opening some devices has effects of its own.
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return fail(error_text(errno));
  if (!S_ISREG(info.st_mode)) return fail(refusal(info));

  // O_NONBLOCK: should the name have been swapped for a FIFO since the look above, the
  // open returns at once instead of waiting for a writer; the second look refuses it.
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (fd.get() < 0) return fail(error_text(errno));
  if (::fstat(fd.get(), &info) != 0) return fail(error_text(errno));
  if (!S_ISREG(info.st_mode)) return fail(refusal(info));
  if (info.st_size < 0 || static_cast<std::uintmax_t>(info.st_size) > limit) return fail(too_large(limit));

  std::string bytes;
  try {
    bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    for (;;) {
      // One byte more than the limit allows tells a file that grew past it.
      const std::size_t room = limit + 1 - bytes.size();
      const ssize_t n = ::read(fd.get(), buffer, room < sizeof buffer ? room : sizeof buffer);
      if (n > 0) {
        bytes.append(buffer, static_cast<std::size_t>(n));
        if (bytes.size() > limit) return fail(too_large(limit));
      } else if (n == 0) {
        break;
      } else if (errno != EINTR) {
        return fail(error_text(errno));
      }
    }
  } catch (const std::bad_alloc&) {
    return fail(error_text(ENOMEM));
  }
  return bytes;
}

}  // namespace zorv
