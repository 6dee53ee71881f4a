#pragma once
// A history folder as it stands at one moment: which folder the path names, and each run
// file with its key and stamp. A population and a rescan compare such listings with what
// they read, to find what changed while they were not looking.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/cache/folder_id.hpp"
#include "core/cache/run_summary.hpp"
#include "core/util/result.hpp"

namespace zorv::cache {

struct Listing {
  std::optional<FolderId> folder;  // none while nothing (or no folder) is at the path
  std::vector<std::filesystem::path> paths;
  std::vector<std::uint64_t> keys;  // as a population keys them (0 for a name that is no number)
  std::vector<std::optional<FileStamp>> stamps;  // none for a file gone by the time it was looked at

  // Whether both name the same folder and the same files, each unchanged.
  bool same_as(const Listing& other) const;
};

// The run files `paths` (in listing order) of `folder`, keyed and stamped now.
Listing stamped_listing(std::optional<FolderId> folder, std::vector<std::filesystem::path> paths);

// The folder at `path` now: no files when nothing is there (or no folder), the listing's
// message when it cannot be read.
Result<Listing> list_folder(const std::filesystem::path& path);

}  // namespace zorv::cache
