#pragma once
// The window shell's own commands as the devserver offers them. The event and app plugins
// are the shared core ones; commands that need a real window or desktop (dialogs and the
// like) get their test doubles registered here as well.
#include "core/context/descriptor.hpp"
#include "core/shell/events.hpp"
#include "core/shell/plugins.hpp"

namespace zorv::http {

void register_devserver_plugins(shell::PluginRegistry& registry, shell::EventListeners& listeners,
                                const context::PackageIdentity& package);

}  // namespace zorv::http
