#include "core/shell/startup_guard.hpp"

#include <array>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <string>
#include <system_error>

#include "core/settings/paths.hpp"
#include "core/util/diagnostics.hpp"

namespace zorv::shell {
namespace {

namespace fs = std::filesystem;

// Folders that may hold the web view's data, probed in this order: where the host puts
// it (the application identifier) first, then the plain spellings of the product name.
constexpr std::array<std::string_view, 3> kWebViewParents = {"com.quarn.zorv", "zorv", "Zorv"};
constexpr std::string_view kWebViewFolder = "EBWebView";

// Unicode White_Space in UTF-8. Matching whole encodings at the ends keeps a stray byte
// of a broken sequence in the remainder, where it fails the digit check.
constexpr std::array<std::string_view, 25> kWhiteSpace = {
    "\t", "\n", "\v", "\f", "\r", " ",
    "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84",
    "\xE2\x80\x85", "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89",
    "\xE2\x80\x8A", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F",
    "\xE3\x80\x80"};

std::string_view trim(std::string_view text) {
  for (bool changed = true; changed;) {
    changed = false;
    for (std::string_view ws : kWhiteSpace) {
      if (text.starts_with(ws)) {
        text.remove_prefix(ws.size());
        changed = true;
      }
      if (text.ends_with(ws)) {
        text.remove_suffix(ws.size());
        changed = true;
      }
    }
  }
  return text;
}

// Any entry counts, a dangling link included.
bool entry_exists(const fs::path& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

Result<fs::path> in_app_data(std::string_view name) {
  auto dir = settings::app_data_dir();
  if (!dir) return fail(dir.error());
  return *dir / name;
}

// Streams would throw on a read error (a folder at the path, say); stdio reports it.
std::uint32_t read_failure_count(const fs::path& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return 0;
  std::string bytes;
  char buffer[256];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, got);
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  return failed ? 0 : parse_failure_count(bytes);
}

void write_text(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
}

// The chosen folder is the first candidate that exists, else the first candidate.
fs::path web_view_data_folder(const fs::path& local_app_data) {
  for (std::string_view parent : kWebViewParents) {
    fs::path candidate = local_app_data / parent / kWebViewFolder;
    if (entry_exists(candidate)) return candidate;
  }
  return local_app_data / kWebViewParents.front() / kWebViewFolder;
}

void clear_web_view_data(std::uint32_t count) {
  diag::line("Clearing WebView2 cache after " + std::to_string(count) + " consecutive failures");
  if (auto local = settings::local_app_data_dir()) {
    const fs::path folder = web_view_data_folder(*local);
    if (entry_exists(folder)) {
      std::error_code ec;
      fs::remove_all(folder, ec);
      if (ec)
        diag::line("Failed to clear WebView2 data at " + folder.string() + ": " + ec.message());
      else
        diag::line("Cleared WebView2 data at " + folder.string());
    }
  }
  reset_failure_count();
}

std::uint64_t seconds_since_epoch(std::chrono::system_clock::time_point at) {
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(at.time_since_epoch()).count();
  return seconds < 0 ? 0 : static_cast<std::uint64_t>(seconds);
}

}  // namespace

std::uint32_t parse_failure_count(std::string_view bytes) {
  std::string_view text = trim(bytes);
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return 0;
  std::uint64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    value = value * 10 + static_cast<std::uint64_t>(c - '0');
    if (value > std::numeric_limits<std::uint32_t>::max()) return 0;
  }
  return static_cast<std::uint32_t>(value);
}

Result<fs::path> startup_marker_path() { return in_app_data(".startup_pending"); }

Result<fs::path> failure_count_path() { return in_app_data(".failure_count"); }

void reset_failure_count() {
  if (auto path = failure_count_path()) {
    std::error_code ec;
    fs::remove(*path, ec);
  }
}

void clear_startup_marker() {
  if (auto path = startup_marker_path()) {
    std::error_code ec;
    fs::remove(*path, ec);
  }
  reset_failure_count();
}

void check_startup_guard() {
  check_startup_guard([] { return std::chrono::system_clock::now(); });
}

void check_startup_guard(const Clock& now) {
  auto marker = startup_marker_path();
  if (!marker) return;

  if (entry_exists(*marker)) {
    if (auto counter = failure_count_path()) {
      // A stored maximum stays at the maximum: it is far past the threshold either way.
      const std::uint32_t stored = read_failure_count(*counter);
      const std::uint32_t count = stored == std::numeric_limits<std::uint32_t>::max() ? stored : stored + 1;
      write_text(*counter, std::to_string(count));
      diag::line("Previous startup incomplete (consecutive failures: " + std::to_string(count) + ")");
      if (count >= kFailureThreshold) clear_web_view_data(count);
    }
  }

  std::error_code ec;
  fs::create_directories(marker->parent_path(), ec);
  if (ec) return;
  write_text(*marker, std::to_string(seconds_since_epoch(now())));
}

}  // namespace zorv::shell
