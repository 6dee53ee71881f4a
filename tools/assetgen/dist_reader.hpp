#pragma once
// Reads a built frontend folder into (URL path, bytes) pairs.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "core/util/result.hpp"

namespace zorv::assetgen {

struct SourceFile {
  std::string path;  // "/" + the path relative to the folder, "/" separated
  std::vector<std::uint8_t> bytes;
};

// Every regular file below `dir` (folders themselves are not assets), sorted by path.
Result<std::vector<SourceFile>> read_dist(const std::filesystem::path& dir);

Result<std::vector<std::uint8_t>> read_file(const std::filesystem::path& file);

}  // namespace zorv::assetgen
