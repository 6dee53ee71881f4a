#include "core/context/asset_resolver.hpp"

#include <array>

#include "core/context/media_type.hpp"
#include "core/context/url_path.hpp"
#include "core/util/utf8.hpp"

namespace zorv::context {

std::string request_key(std::string_view request_path) {
  if (request_path.ends_with('/')) request_path.remove_suffix(1);
  std::string path = utf8_lossy(percent_decode(request_path));
  if (path.empty()) {
    path = "index.html";
  } else if (path.front() == '/') {
    path.erase(0, 1);
  }
  // Splitting on both separators and joining with "/" comes down to replacing every "\".
  std::string key = "/";
  for (char c : path) key += (c == '\\') ? '/' : c;
  return key;
}

Result<ServedAsset> resolve_asset_request(const AssetTable& table, std::string_view request_path) {
  const std::string key = request_key(request_path);
  const std::array<std::string, 4> candidates{key, key + ".html", key + "/index.html", "/index.html"};
  for (const std::string& candidate : candidates) {
    auto body = asset_get(table, candidate);
    if (!body) continue;
    // A page would get its content security policy here; the application configures none,
    // so pages go out exactly as built.
    std::string mime(media_type_for(key, *body));
    return ServedAsset{std::move(*body), std::move(mime), candidate};
  }
  return fail("asset not found: " + key);
}

}  // namespace zorv::context
