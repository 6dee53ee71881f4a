/*
 * Fills the registry with the shared event, app and updater commands and then with the desktop
 * doubles, building the updater's settings from the descriptor and package of the app context.
 */
#include "platform/http/devserver_plugins.hpp"

#include <memory>

#include "core/shell/app_plugin.hpp"
#include "core/updater/plugin.hpp"

namespace zorv::http {

void register_devserver_plugins(shell::PluginRegistry& registry, shell::EventListeners& listeners,
                                const context::AppContext& app_context, ShellDoubles& doubles) {
  shell::register_event_plugin(registry, listeners);
  shell::register_app_plugin(registry, app_context.package);
  updater::register_updater_plugin(
      registry,
      std::make_shared<updater::Updater>(updater::updater_settings(app_context.descriptor, app_context.package)),
      updater::run_in_place);
  doubles.register_commands(registry);
}

}  // namespace zorv::http
