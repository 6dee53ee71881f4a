#pragma once
// "plugin:updater|check", "download", "install" and "download_and_install" for both hosts.
//   check                  {}                       -> null or the update handle (updater.hpp)
//   download               {"rid", "onEvent"}       -> null; progress on the channel
//   install                {"rid"}                  -> fails on Linux (updater.hpp)
//   download_and_install   {"rid", "onEvent"}       -> as download, then install
// "onEvent" is a channel argument (core/shell/channel.hpp).
#include <functional>
#include <memory>

#include "core/shell/plugins.hpp"
#include "core/updater/updater.hpp"

namespace zorv::updater {

// How a host runs the updater's network work. The window host runs it on a worker thread
// and delivers the reply on its main loop; a host that may block runs it in place.
using WorkRunner = std::function<void(std::function<Result<json::Value>()> work, shell::PluginReply reply)>;

// Runs the work on the calling thread and replies before returning.
void run_in_place(std::function<Result<json::Value>()> work, shell::PluginReply reply);

void register_updater_plugin(shell::PluginRegistry& registry, std::shared_ptr<Updater> updater, WorkRunner runner);

}  // namespace zorv::updater
