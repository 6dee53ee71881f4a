/*
 * Connects the page's updater commands to one shared Updater. Checking and both download commands
 * are handed to the host's runner together with the reply, while installing runs directly in the
 * handler and returns its result. The commands that act on an update find it by the "rid"
 * argument.
 */
#include "core/updater/plugin.hpp"

#include "core/shell/args.hpp"
#include "core/shell/channel.hpp"

namespace zorv::updater {
namespace {

using DownloadStep = Result<json::Value> (Updater::*)(std::uint64_t, const shell::Channel&);

// A command that reads an update's resource id and a progress channel, then runs `step`
// through the host's runner.
shell::AsyncPluginCommand download_command(std::shared_ptr<Updater> updater, WorkRunner runner, std::string command,
                                           DownloadStep step) {
  return [updater = std::move(updater), runner = std::move(runner), command = std::move(command), step](
             const json::Value&, const shell::Call& call, shell::PluginReply reply) {
    shell::ArgReader args(call, command);
    Result<std::uint64_t> rid = args.run_key("rid");
    // A bad argument is answered here and the handler returns, so the runner never starts and the
    // reply is used once on either path.
    if (!rid) return reply(fail(rid.error()));
    Result<shell::Channel> channel = shell::read_channel(args, command, "onEvent", call.app);
    if (!channel) return reply(fail(channel.error()));
    // The work holds its own copies, since a runner may call it after this handler has returned
    // and `call` is gone; the shared pointer keeps the Updater alive until then.
    runner([updater, step, rid = *rid, channel = *channel] { return ((*updater).*step)(rid, channel); },
           std::move(reply));
  };
}

}  // namespace

// Blocks the caller until the work is done, so the reply is sent before this returns.
void run_in_place(std::function<Result<json::Value>()> work, shell::PluginReply reply) { reply(work()); }

void register_updater_plugin(shell::PluginRegistry& registry, std::shared_ptr<Updater> updater, WorkRunner runner) {
  registry.add_async("plugin:updater|check",
                     [updater, runner](const json::Value&, const shell::Call&, shell::PluginReply reply) {
                       runner([updater] { return updater->check(); }, std::move(reply));
                     });
  registry.add_async("plugin:updater|download", download_command(updater, runner, "download", &Updater::download));
  registry.add_async("plugin:updater|download_and_install",
                     download_command(updater, runner, "download_and_install", &Updater::download_and_install));
  registry.add("plugin:updater|install", [updater](const json::Value&, const shell::Call& call) -> Result<json::Value> {
    Result<std::uint64_t> rid = shell::ArgReader(call, "install").run_key("rid");
    if (!rid) return fail(rid.error());
    return updater->install(*rid);
  });
}

}  // namespace zorv::updater
