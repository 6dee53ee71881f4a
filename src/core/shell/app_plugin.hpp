#pragma once
// "plugin:app|name" and "plugin:app|version", answered from the package identity.
#include "core/context/descriptor.hpp"
#include "core/shell/plugins.hpp"

namespace zorv::shell {

void register_app_plugin(PluginRegistry& registry, const context::PackageIdentity& package);

}  // namespace zorv::shell
