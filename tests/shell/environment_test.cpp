/*
 * Checks how the program tells a portable copy from an installed one, by looking for an
 * uninstaller in the executable's folder each time it is asked. The test changes that one entry
 * between calls and expects the answer to change with it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/shell/environment.hpp"

namespace zorv::shell {
namespace {

namespace fs = std::filesystem;

TEST(Environment, UninstallerBesideTheExecutableMeansInstalled) {
  // The process id keeps parallel runs apart, and the folder is cleared first in case an earlier
  // run with the same id left files.
  fs::path dir = fs::temp_directory_path() / ("zorv-env-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string exe = (dir / "zorv").string();

  EXPECT_TRUE(is_portable_at(exe));
  std::ofstream(dir / "uninstall.exe") << "x";
  EXPECT_FALSE(is_portable_at(exe));
  fs::remove(dir / "uninstall.exe");
  EXPECT_TRUE(is_portable_at(exe)) << "the answer must follow the file without a restart";
  fs::create_directory(dir / "uninstall.exe");
  EXPECT_FALSE(is_portable_at(exe)) << "a folder of that name counts as present";
  fs::remove(dir / "uninstall.exe");
  fs::create_symlink(dir / "missing-target", dir / "uninstall.exe");
  EXPECT_TRUE(is_portable_at(exe)) << "links are followed; a dangling one counts as absent";
  fs::remove_all(dir);

  EXPECT_FALSE(is_portable_at(std::nullopt)) << "no executable path counts as installed";
  EXPECT_FALSE(is_portable_at(std::string("zorv"))) << "no parent folder counts as installed";
}

TEST(Environment, FixedAnswers) {
  EXPECT_EQ(get_platform(), "windows");
  EXPECT_FALSE(is_appimage());
  // The real answer depends on where the test binary lies, so only the agreement of the two
  // functions is checked.
  EXPECT_EQ(get_app_environment(), is_portable() ? "portable" : "installed");
}

}  // namespace
}  // namespace zorv::shell
