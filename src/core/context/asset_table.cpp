/*
 * Finds assets by path in a prebuilt perfect-hash index and unpacks their Brotli data on each
 * request. Assets and per-page script sources share one lookup, and no result is cached.
 */
#include "core/context/asset_table.hpp"

#include <brotli/decode.h>

#include "core/context/asset_hash.hpp"

namespace zorv::context {
namespace {

template <class Entry>
const Entry* find_in(const PerfectHashMap<Entry>& map, std::string_view path) {
  // Both counts serve as divisors of a modulo below, so an empty map must leave here.
  if (map.entry_count == 0 || map.displacement_count == 0) return nullptr;
  const auto h = asset_hash::key_hashes(map.key, path);
  const Displacement& d = map.displacements[asset_hash::bucket_of(h, map.displacement_count)];
  const Entry& candidate = map.entries[asset_hash::slot_of(h, d.d1, d.d2, map.entry_count)];
  // Every path lands on some slot: only the exact bytes say whether it is this one.
  return candidate.path == path ? &candidate : nullptr;
}

// Unpacks one whole stream, or gives none when the decoder cannot be created or the data is
// damaged.
std::optional<std::vector<std::uint8_t>> brotli_decompress(const std::uint8_t* data, std::size_t size) {
  BrotliDecoderState* state = BrotliDecoderCreateInstance(nullptr, nullptr, nullptr);
  if (!state) return std::nullopt;
  std::vector<std::uint8_t> out;
  std::size_t available_in = size;
  const std::uint8_t* next_in = data;
  BrotliDecoderResult result = BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT;
  while (result == BROTLI_DECODER_RESULT_NEEDS_MORE_OUTPUT) {
    // An asset of 10000 bytes gets rounds of 4096, 4096 and 8192 bytes.
    const std::size_t chunk = out.size() < 4096 ? 4096 : out.size();  // double the buffer each round
    const std::size_t used = out.size();
    out.resize(used + chunk);
    std::size_t available_out = chunk;
    std::uint8_t* next_out = out.data() + used;
    result = BrotliDecoderDecompressStream(state, &available_in, &next_in, &available_out, &next_out, nullptr);
    // Cuts off the unwritten tail, so the size is again the exact count of decoded bytes.
    out.resize(used + chunk - available_out);
  }
  BrotliDecoderDestroyInstance(state);
  // Input that ends early or carries bytes past the end of the stream is damage, not an asset.
  if (result != BROTLI_DECODER_RESULT_SUCCESS || available_in != 0) return std::nullopt;
  return out;
}

}  // namespace

const AssetEntry* asset_find(const AssetTable& table, std::string_view path) { return find_in(table.index, path); }

// None means either an unknown path or data that does not decompress; callers cannot tell which.
std::optional<std::vector<std::uint8_t>> asset_get(const AssetTable& table, std::string_view path) {
  const AssetEntry* entry = asset_find(table, path);
  if (!entry) return std::nullopt;
  return brotli_decompress(entry->data, entry->size);
}

// Hands out the bytes still compressed, in slot order rather than by path.
void asset_iter(const AssetTable& table,
                const std::function<void(std::string_view path, std::span<const std::uint8_t> stored)>& fn) {
  for (std::size_t i = 0; i < table.index.entry_count; ++i) {
    const AssetEntry& e = table.index.entries[i];
    fn(e.path, std::span<const std::uint8_t>(e.data, e.size));
  }
}

std::vector<ScriptSource> asset_script_hashes(const AssetTable& table, std::string_view page_path) {
  // The table-wide sources come first and apply even to a page without an entry of its own.
  std::vector<ScriptSource> out(table.script_sources, table.script_sources + table.script_source_count);
  if (const PageSources* page = find_in(table.page_sources, page_path)) {
    out.insert(out.end(), page->sources, page->sources + page->count);
  }
  return out;
}

}  // namespace zorv::context
