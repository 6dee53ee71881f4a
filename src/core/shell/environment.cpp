/*
 * Tells a portable copy from an installed one by looking for uninstall.exe beside the running
 * executable: its absence means portable. get_app_environment words that result, while the
 * platform and AppImage answers are constants.
 */
#include "core/shell/environment.hpp"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace zorv::shell {
namespace {

std::optional<std::string> current_executable() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return std::nullopt;
  return path.string();
}

}  // namespace

bool is_portable_at(const std::optional<std::string>& exe_path) {
  // An executable path that could not be read counts as installed.
  if (!exe_path) return false;
  std::filesystem::path exe(*exe_path);
  // A bare file name has no folder to search, and the root is its own parent; both count as
  // installed.
  if (!exe.has_parent_path() || exe.parent_path() == exe) return false;
  std::filesystem::path uninstaller = exe.parent_path() / "uninstall.exe";
  struct stat info {};
  // Any readable entry counts, a folder included; an unreadable one counts as absent.
  return ::stat(uninstaller.c_str(), &info) != 0;
}

bool is_portable() { return is_portable_at(current_executable()); }

std::string get_app_environment() { return is_portable() ? "portable" : "installed"; }

std::string get_platform() { return "windows"; }

bool is_appimage() { return false; }

}  // namespace zorv::shell
