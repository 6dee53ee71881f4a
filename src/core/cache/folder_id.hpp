#pragma once
// Which folder a path names: its device and inode, symlinks followed as opening the path
// would. The text of the history path stays the same when a folder above it is renamed
// and the path made again, or when a symlink on it is pointed elsewhere; this tells the
// folder the cache was read from apart from the one the path names now.
#include <cstdint>
#include <filesystem>
#include <optional>

namespace zorv::cache {

struct FolderId {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;

  friend bool operator==(const FolderId&, const FolderId&) = default;
};

// None when nothing is there, or what is there is not a folder.
std::optional<FolderId> folder_id_of(const std::filesystem::path& folder);

}  // namespace zorv::cache
