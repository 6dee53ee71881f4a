/*
 * Walks a folder tree and loads its regular files into memory, each under a slash-separated path
 * that starts at the folder. The first listing or read error ends the walk with a failure, so a
 * caller gets the whole list or none of it.
 */
#include "dist_reader.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace zorv::assetgen {

Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot open " + file.string());
  std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return fail("cannot read " + file.string());
  return bytes;
}

Result<std::vector<SourceFile>> read_dist(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (!fs::is_directory(dir, ec)) return fail(dir.string() + " is not a folder");
  std::vector<SourceFile> files;
  fs::recursive_directory_iterator it(dir, fs::directory_options::follow_directory_symlink, ec);
  if (ec) return fail("cannot list " + dir.string() + ": " + ec.message());
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) return fail("cannot list " + dir.string() + ": " + ec.message());
    if (!it->is_regular_file(ec)) continue;
    const fs::path rel = it->path().lexically_relative(dir);
    std::string key;
    // Joining part by part gives the same key whatever the platform's separator: assets/app.js
    // becomes "/assets/app.js".
    for (const auto& part : rel) key += "/" + part.generic_string();
    auto bytes = read_file(it->path());
    if (!bytes) return fail(bytes.error());
    files.push_back(SourceFile{std::move(key), std::move(*bytes)});
  }
  // A failed increment ends the iteration like a normal finish, so without this check a partial
  // listing would pass as complete.
  if (ec) return fail("cannot list " + dir.string() + ": " + ec.message());
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}

}  // namespace zorv::assetgen
