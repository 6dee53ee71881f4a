#include "platform/http/devserver_plugins.hpp"

#include "core/shell/app_plugin.hpp"

namespace zorv::http {

void register_devserver_plugins(shell::PluginRegistry& registry, shell::EventListeners& listeners,
                                const context::PackageIdentity& package, ShellDoubles& doubles) {
  shell::register_event_plugin(registry, listeners);
  shell::register_app_plugin(registry, package);
  doubles.register_commands(registry);
}

}  // namespace zorv::http
