#include "core/runfile/history.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <new>
#include <system_error>
#include <utility>

#include "core/settings/paths.hpp"
#include "core/util/file_read.hpp"
#include "core/util/utf8.hpp"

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

}  // namespace

std::string display_path(const fs::path& path) { return utf8_lossy(path.native()); }

Result<fs::path> history_dir_path(std::string_view steam_id, std::string_view profile,
                                  const std::optional<std::string>& custom_history_path) {
  if (custom_history_path) return fs::path(*custom_history_path);
  auto root = settings::game_data_root();
  if (!root) return fail(root.error());
  // operator/ lets an absolute component replace what stands before it.
  return *root / "steam" / fs::path(steam_id) / fs::path(profile) / "saves" / "history";
}

Result<fs::path> resolve_history_dir(std::string_view steam_id, std::string_view profile,
                                     const std::optional<std::string>& custom_history_path) {
  auto dir = history_dir_path(steam_id, profile, custom_history_path);
  if (!dir) return dir;
  struct stat info {};
  if (::stat(dir->c_str(), &info) != 0) return fail("History directory not found: " + display_path(*dir));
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
  std::optional<Result<RunFile>> parsed;
  try {
    parsed.emplace(parse_run_file(bytes));
  } catch (const std::bad_alloc&) {
    // A file that needs more memory than there is fails like an unreadable one; the
    // caller skips it and goes on with the others.
    return fail("Failed to read " + display_path(path) + ": " + std::generic_category().message(ENOMEM));
  }
  Result<RunFile>& run = *parsed;
  if (run) return std::move(run);
  if (!is_utf8(bytes)) return fail("Failed to read " + display_path(path) + ": stream did not contain valid UTF-8");
  return fail("Failed to parse " + display_path(path) + ": " + run.error());
}

Result<std::string> read_run_bytes(const fs::path& path) {
  auto bytes = read_regular_file(path);
  if (!bytes) return fail("Failed to read " + display_path(path) + ": " + bytes.error());
  return bytes;
}

Result<RunFile> load_run_file(const fs::path& path) {
  auto bytes = read_run_bytes(path);
  if (!bytes) return fail(bytes.error());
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
