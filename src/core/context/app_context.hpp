#pragma once
// The one value the window shell is built from.
#include <memory>
#include <optional>
#include <vector>

#include "core/context/access_list.hpp"
#include "core/context/asset_table.hpp"
#include "core/context/descriptor.hpp"
#include "core/context/icon.hpp"
#include "core/util/result.hpp"

namespace zorv::context {

// The asset table with its operations, boxed so the context can be moved cheaply.
class AssetProvider {
 public:
  explicit AssetProvider(const AssetTable& table) : table_(table) {}
  void setup() {}  // nothing to prepare: assets are decompressed per request
  std::optional<std::vector<std::uint8_t>> get(std::string_view path) const { return asset_get(table_, path); }
  std::vector<ScriptSource> script_hashes(std::string_view page) const { return asset_script_hashes(table_, page); }
  const AssetTable& table() const { return table_; }

 private:
  const AssetTable& table_;
};

struct AppContext {
  AppDescriptor descriptor;
  PackageIdentity package;
  std::unique_ptr<AssetProvider> assets;
  CommandAccessList access;  // which of the shell's own commands the pages may call
  const Icon* default_window_icon = nullptr;  // referred to in place, never copied
};

Result<AppContext> build_app_context(const AssetTable& table);

// The body of the context-building thread.
Result<AppContext> context_thread_body(const AssetTable& table);

}  // namespace zorv::context
