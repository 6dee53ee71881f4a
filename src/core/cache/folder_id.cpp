/*
 * One stat call supplies both the folder check and the identity, so the two cannot describe
 * different folders.
 */
#include "core/cache/folder_id.hpp"

#include <sys/stat.h>

namespace zorv::cache {

std::optional<FolderId> folder_id_of(const std::filesystem::path& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return std::nullopt;
  return FolderId{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

}  // namespace zorv::cache
