#include "core/runfile/history.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <utility>

#include "core/util/utf8.hpp"
#include "core/settings/paths.hpp"

namespace zorv::runfile {
namespace fs = std::filesystem;

namespace {

// The text after the last "." of a file name; none when there is no "." or the only one
// leads the name (".run" has no extension).
std::optional<std::string_view> extension_of(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return name.substr(dot + 1);
}

std::string_view stem_of(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return name;
  return name.substr(0, dot);
}

std::string os_error(int code) { return std::generic_category().message(code); }

// The whole file. A folder opens but fails at read() with EISDIR, so it is a read
// failure like any other and never parses as empty text.
Result<std::string> read_bytes(const fs::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return fail(os_error(errno));
  std::string bytes;
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size > 0) bytes.reserve(static_cast<std::size_t>(info.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n > 0) {
      bytes.append(buffer, static_cast<std::size_t>(n));
    } else if (n == 0) {
      break;
    } else if (errno != EINTR) {
      const int code = errno;
      ::close(fd);
      return fail(os_error(code));
    }
  }
  ::close(fd);
  return bytes;
}

}  // namespace

std::string display_path(const fs::path& path) { return utf8_lossy(path.native()); }

Result<fs::path> resolve_history_dir(std::string_view steam_id, std::string_view profile,
                                     const std::optional<std::string>& custom_history_path) {
  fs::path dir;
  if (custom_history_path) {
    dir = fs::path(*custom_history_path);
  } else {
    auto root = settings::game_data_root();
    if (!root) return fail(root.error());
    // operator/ lets an absolute component replace what stands before it.
    dir = *root / "steam" / fs::path(steam_id) / fs::path(profile) / "saves" / "history";
  }
  struct stat info {};
  if (::stat(dir.c_str(), &info) != 0) return fail("History directory not found: " + display_path(dir));
  return dir;
}

std::optional<fs::path> is_run_file(const fs::path& entry) {
  const fs::path name = entry.filename();
  const auto ext = extension_of(name.native());
  if (!ext || *ext != "run") return std::nullopt;
  return entry;
}

Result<std::vector<fs::path>> list_run_files_in(const fs::path& folder) {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return fail("Failed to read history dir: " + ec.message());
  std::vector<fs::path> runs;
  // An entry that cannot be read is left out; the listing stops only where the
  // iterator cannot go on.
  for (const fs::directory_iterator end; it != end; it.increment(ec)) {
    if (ec) break;
    if (auto run = is_run_file(it->path())) runs.push_back(std::move(*run));
  }
  std::sort(runs.begin(), runs.end(), [](const fs::path& a, const fs::path& b) {
    return a.filename().native() < b.filename().native();
  });
  return runs;
}

Result<std::vector<fs::path>> list_run_files(std::string_view steam_id, std::string_view profile,
                                             const std::optional<std::string>& custom_history_path) {
  auto dir = resolve_history_dir(steam_id, profile, custom_history_path);
  if (!dir) return fail(dir.error());
  return list_run_files_in(*dir);
}

Result<RunFile> load_run_text(std::string_view bytes, const fs::path& path) {
  // The reader checks the UTF-8 of every string it takes, skipped or not, and refuses any
  // other byte above 0x7F, so a file it accepts is valid UTF-8: the whole-file check is
  // needed only to report a failure as a read rather than a parse.
  auto run = parse_run_file(bytes);
  if (run) return run;
  if (!is_utf8(bytes)) return fail("Failed to read " + display_path(path) + ": stream did not contain valid UTF-8");
  return fail("Failed to parse " + display_path(path) + ": " + run.error());
}

Result<RunFile> load_run_file(const fs::path& path) {
  auto bytes = read_bytes(path);
  if (!bytes) return fail("Failed to read " + display_path(path) + ": " + bytes.error());
  return load_run_text(*bytes, path);
}

std::optional<std::uint64_t> parse_run_key(const fs::path& path) {
  if (!path.has_filename()) return std::nullopt;
  const fs::path file = path.filename();
  const std::string& name = file.native();
  if (name == "." || name == "..") return std::nullopt;
  std::string_view digits = stem_of(name);
  if (!is_utf8(digits)) return std::nullopt;
  if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  std::uint64_t key = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    if (key > (UINT64_MAX - digit) / 10) return std::nullopt;
    key = key * 10 + digit;
  }
  return key;
}

}  // namespace zorv::runfile
