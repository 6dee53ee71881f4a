/*
 * Resolves a path by hand, one name at a time, recording each lookup before testing what it finds.
 * Names still to resolve wait in a queue, and a symlink's target is spliced onto its front, so
 * nested links need no recursion. A failed lstat or readlink is no error here: it ends the list
 * early.
 */
#include "platform/linux/path_lookups.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <optional>

namespace zorv::platform {
namespace {

namespace fs = std::filesystem;

// The kernel's own limit on symlinks followed while resolving one path.
constexpr int kMaxLinks = 40;

std::optional<std::string> link_target(const fs::path& link) {
  std::string target(256, '\0');
  for (;;) {
    const ssize_t got = ::readlink(link.c_str(), target.data(), target.size());
    if (got < 0) return std::nullopt;
    // readlink cuts a long target short without an error, so a full buffer may hold only part of
    // it: 256 bytes got into 256 are read again into 512.
    if (static_cast<std::size_t>(got) < target.size()) {
      target.resize(static_cast<std::size_t>(got));
      return target;
    }
    target.resize(target.size() * 2);
  }
}

}  // namespace

std::vector<PathLookup> path_lookups(const fs::path& path) {
  std::vector<PathLookup> lookups;
  std::deque<std::string> rest;
  for (const auto& part : path.relative_path()) rest.push_back(part.string());
  fs::path at = path.root_path();
  int links = 0;
  while (!rest.empty()) {
    std::string name = std::move(rest.front());
    rest.pop_front();
    // `at` holds no symlink, so its parent is what ".." finds there.
    if (name.empty() || name == ".") continue;
    if (name == "..") {
      at = at.parent_path();
      continue;
    }
    lookups.push_back({at, name});
    const fs::path next = at / name;
    struct stat info {};
    if (::lstat(next.c_str(), &info) != 0) break;
    if (S_ISLNK(info.st_mode)) {
      auto target = link_target(next);
      if (!target || ++links > kMaxLinks) break;
      const fs::path to(*target);
      std::deque<std::string> parts;
      for (const auto& part : to.relative_path()) parts.push_back(part.string());
      rest.insert(rest.begin(), parts.begin(), parts.end());
      // A relative target continues from the link's own folder: for /a/l -> ../b, `at` stays /a,
      // and the queued ".." and "b" lead to /b.
      if (to.is_absolute()) at = to.root_path();
      continue;
    }
    if (!S_ISDIR(info.st_mode)) break;
    at = next;
  }
  return lookups;
}

}  // namespace zorv::platform
