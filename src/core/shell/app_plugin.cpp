/*
 * Registers two handlers that ignore their arguments and answer with fixed texts, copied into the
 * lambdas at registration so that the package need not outlive this call.
 */
#include "core/shell/app_plugin.hpp"

namespace zorv::shell {

void register_app_plugin(PluginRegistry& registry, const context::PackageIdentity& package) {
  registry.add("plugin:app|name", [name = package.name](const json::Value&, const Call&) -> Result<json::Value> {
    return json::Value(name);
  });
  registry.add("plugin:app|version",
               [version = context::to_string(package.version)](const json::Value&, const Call&) -> Result<json::Value> {
                 return json::Value(version);
               });
}

}  // namespace zorv::shell
