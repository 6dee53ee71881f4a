#include "platform/gtk/updater_plugin.hpp"

#include <memory>
#include <thread>

#include "core/updater/plugin.hpp"
#include "platform/gtk/app_host.hpp"
#include "platform/gtk/main_loop.hpp"

namespace zorv::gtk {
namespace {

void run_on_worker(std::function<Result<json::Value>()> work, shell::PluginReply reply) {
  // Detached: a download may outlive the window, and the process ending cuts it off.
  // Everything the thread touches it owns or shares.
  std::thread([work = std::move(work), reply = std::move(reply)]() mutable {
    Result<json::Value> result = work();
    post_to_main([reply = std::move(reply), result = std::move(result)] { reply(result); });
  }).detach();
}

}  // namespace

void register_updater_plugin(shell::PluginRegistry& registry, const AppHost& host) {
  const context::AppContext& context = host.context();
  auto service = std::make_shared<updater::Updater>(updater::updater_settings(context.descriptor, context.package));
  updater::register_updater_plugin(registry, std::move(service), run_on_worker);
}

}  // namespace zorv::gtk
