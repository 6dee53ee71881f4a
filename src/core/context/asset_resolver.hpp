#pragma once
// How a request for a frontend file is answered from the asset table. Both hosts (the
// zorv://localhost/ scheme handler and the HTTP devserver) call this one function with the
// URL's path (no query, no fragment).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/context/asset_table.hpp"
#include "core/util/result.hpp"

namespace zorv::context {

struct ServedAsset {
  std::vector<std::uint8_t> body;  // decompressed
  std::string mime;
  std::string key;  // the entry that answered, which may be a fallback
};

// The table key a request path names: one trailing "/" dropped, percent-decoded, "" taken
// as "index.html", "\" and "/" both separators, "/" in front. ".." is kept as it is, so a
// path that climbs simply names no entry.
std::string request_key(std::string_view request_path);

// Tries the key, key + ".html", key + "/index.html", then "/index.html"; an entry whose bytes
// do not decompress counts as absent. The media type follows the requested path, not the
// fallback that answered. Fails only when not even "/index.html" can be served.
Result<ServedAsset> resolve_asset_request(const AssetTable& table, std::string_view request_path);

}  // namespace zorv::context
