#include "platform/linux/path_lookups.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "cache_support.hpp"

namespace zorv::platform {
namespace {

namespace fs = std::filesystem;
using cache::testing::TempFolder;

// The lookups below the temporary root, as "<folder relative to the root>:<name>"; the
// lookups that reach the root itself are the same in every case and left out.
std::vector<std::string> below(const TempFolder& root, const std::vector<PathLookup>& lookups) {
  const fs::path base = fs::canonical(root.path());
  std::vector<std::string> shown;
  for (const PathLookup& lookup : lookups) {
    const std::string folder = lookup.folder.string();
    if (folder.rfind(base.string(), 0) != 0) continue;
    shown.push_back(fs::path(lookup.folder).lexically_relative(base).string() + ":" + lookup.name);
  }
  return shown;
}

TEST(InotifyPathLookups, FollowTheNamesTheKernelLooksUp) {
  struct Case {
    const char* name;
    const char* path;  // below the root
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"plain folders", "a/b/c", {".:a", "a:b", "a/b:c"}},
      // ".." goes back up from the folder the link is in, with no lookup of its own.
      {"a relative link climbing out and back down", "a/up/c", {".:a", "a:up", ".:a", "a:b", "a/b:c"}},
      {"an absolute link starts again at the root", "abs/c", {".:abs", ".:a", "a:b", "a/b:c"}},
      {"a missing name ends the walk", "a/missing/c", {".:a", "a:missing"}},
      {"a file in the way ends the walk", "a/file/c", {".:a", "a:file"}},
      {"a link loop ends the walk after as many links as the kernel follows", "loop/c",
       std::vector<std::string>(41, ".:loop")},
  };
  TempFolder root;
  const fs::path base = fs::canonical(root.path());
  fs::create_directories(base / "a/b/c");
  std::ofstream(base / "a/file") << "x";
  fs::create_directory_symlink("../a/b", base / "a/up");
  fs::create_directory_symlink(base / "a/b", base / "abs");
  fs::create_directory_symlink("loop", base / "loop");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(below(root, path_lookups(base / c.path)), c.expected);
  }
}

}  // namespace
}  // namespace zorv::platform
