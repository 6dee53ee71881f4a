/*
 * Gathers the descriptor, assets, package identity, access list and icon into one movable value,
 * failing only on a bad package version.
 */
#include "core/context/app_context.hpp"

namespace zorv::context {

Result<AppContext> build_app_context(const AssetTable& table) {
  AppContext ctx;
  ctx.descriptor = make_app_descriptor();
  // Keeps a reference to the table, so the table must outlive the context.
  ctx.assets = std::make_unique<AssetProvider>(table);
  auto package = make_package_identity();
  if (!package) return fail("the package version \"" ZORV_VERSION "\" is not a semantic version");
  ctx.package = std::move(*package);
  ctx.access = make_command_access_list();
  ctx.default_window_icon = &DEFAULT_WINDOW_ICON;
  return ctx;
}

Result<AppContext> context_thread_body(const AssetTable& table) { return build_app_context(table); }

}  // namespace zorv::context
