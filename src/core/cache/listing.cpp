/*
 * Reads a folder into paths, keys and stamps that match index for index, one entry per file, so
 * that two readings can be compared; list_folder does the reading and stamped_listing the keying
 * and stamping.
 */
#include "core/cache/listing.hpp"

#include <system_error>
#include <utility>

#include "core/cache/loading.hpp"
#include "core/runfile/history.hpp"

namespace zorv::cache {

namespace fs = std::filesystem;

bool Listing::same_as(const Listing& other) const {
  if (folder != other.folder || paths != other.paths) return false;
  // A missing stamp counts as a difference even when both sides lack it, since nothing then shows
  // the file unchanged.
  for (std::size_t i = 0; i < stamps.size(); ++i)
    if (!stamps[i] || stamps[i] != other.stamps[i]) return false;
  return true;
}

Listing stamped_listing(std::optional<FolderId> folder, std::vector<fs::path> paths) {
  Listing listing;
  listing.folder = folder;
  listing.paths = std::move(paths);
  listing.keys.reserve(listing.paths.size());
  listing.stamps.reserve(listing.paths.size());
  for (const auto& file : listing.paths) {
    listing.keys.push_back(runfile::parse_run_key(file).value_or(0));
    listing.stamps.push_back(stamp_of(file));
  }
  return listing;
}

Result<Listing> list_folder(const fs::path& path) {
  // Taken before the listing, as a population takes it: the files listed are then at
  // least as new as the folder named.
  const std::optional<FolderId> folder = folder_id_of(path);
  std::error_code error;
  const fs::file_status status = fs::status(path, error);
  // Tested before the plain error check: a path that is not there can set error too, yet it means
  // no files, not a failure.
  if (status.type() == fs::file_type::not_found || (!error && !fs::is_directory(status)))
    return stamped_listing(folder, {});
  if (error) return fail("Failed to read history dir: " + error.message());
  auto paths = runfile::list_run_files_in(path);
  if (!paths) return fail(paths.error());
  return stamped_listing(folder, std::move(*paths));
}

}  // namespace zorv::cache
