#pragma once
// The names the kernel looks up to reach a path, each in the folder it is looked up in,
// symlinks followed on the way. Only a change of one of these names in its folder
// (created, removed, renamed to or from) can make the path name another folder, so they
// are what a watcher must watch besides the folder itself.
#include <filesystem>
#include <string>
#include <vector>

namespace zorv::platform {

struct PathLookup {
  std::filesystem::path folder;  // with no symlink in it
  std::string name;

  friend bool operator==(const PathLookup&, const PathLookup&) = default;
};

// The lookups of the absolute path `path`, in the order they are made. The walk stops at
// the first name that is missing or is neither a folder nor a symlink (that lookup is the
// last one listed), and after too many symlinks, as the kernel would.
std::vector<PathLookup> path_lookups(const std::filesystem::path& path);

}  // namespace zorv::platform
