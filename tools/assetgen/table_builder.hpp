#pragma once
// The asset table as plain data: what the generator writes out as C++ and what tests load
// straight into memory.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/context/asset_table.hpp"
#include "core/util/result.hpp"
#include "dist_reader.hpp"

namespace zorv::assetgen {

struct BuiltEntry {
  std::string path;
  std::vector<std::uint8_t> stored;  // brotli-compressed
};

struct BuiltTable {
  std::uint64_t hash_key = 0;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> displacements;
  std::vector<BuiltEntry> entries;  // in slot order
  std::vector<std::string> script_sources;  // ordered by script path
};

// Compresses every file, indexes the paths and computes the script sources.
Result<BuiltTable> build_table(const std::vector<SourceFile>& files);

// An AssetTable whose arrays point into storage this object owns; keep it alive while the
// table is in use. Entries may be altered before loading (tests corrupt one on purpose).
class LoadedTable {
 public:
  explicit LoadedTable(BuiltTable built);
  LoadedTable(const LoadedTable&) = delete;
  LoadedTable& operator=(const LoadedTable&) = delete;
  const context::AssetTable& table() const { return table_; }

 private:
  BuiltTable built_;
  std::vector<context::Displacement> displacements_;
  std::vector<context::AssetEntry> entries_;
  std::vector<context::ScriptSource> sources_;
  context::AssetTable table_;
};

}  // namespace zorv::assetgen
