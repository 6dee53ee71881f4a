#pragma once
// The compiled-in frontend: every file of the Vite build, brotli-compressed and keyed by
// its URL path, found through a perfect hash; plus the CSP script sources of every script.
// tools/assetgen generates the data; this header is the format both sides agree on.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace zorv::context {

struct AssetEntry {
  std::string_view path;  // begins with "/", "/" separated, exact case
  const std::uint8_t* data;
  std::size_t size;  // stored (compressed) length
};

struct Displacement {
  std::uint32_t d1;
  std::uint32_t d2;
};

struct ScriptSource {
  enum class Kind { Script, Style };
  Kind kind;
  std::string_view text;  // "'sha256-<base64>'"
};

struct PageSources {
  std::string_view path;
  const ScriptSource* sources;
  std::size_t count;
};

// A perfect-hash map: hash key, displacement pairs and entries (see asset_hash.hpp).
template <class Entry>
struct PerfectHashMap {
  std::uint64_t key = 0;
  const Displacement* displacements = nullptr;
  std::size_t displacement_count = 0;
  const Entry* entries = nullptr;
  std::size_t entry_count = 0;
};

struct AssetTable {
  PerfectHashMap<AssetEntry> index;
  const ScriptSource* script_sources = nullptr;
  std::size_t script_source_count = 0;
  PerfectHashMap<PageSources> page_sources;
};

// The table generated from the frontend build (defined in the generated source).
const AssetTable& embedded_asset_table();

// The table's operations.
const AssetEntry* asset_find(const AssetTable& table, std::string_view path);
// Decompressed bytes of the asset at `path`; nothing when absent or when decompression fails.
std::optional<std::vector<std::uint8_t>> asset_get(const AssetTable& table, std::string_view path);
// Every entry's path with its stored bytes, in index order.
void asset_iter(const AssetTable& table,
                const std::function<void(std::string_view path, std::span<const std::uint8_t> stored)>& fn);
// The script sources that apply to a page: the global list followed by the page's own.
std::vector<ScriptSource> asset_script_hashes(const AssetTable& table, std::string_view page_path);

}  // namespace zorv::context
