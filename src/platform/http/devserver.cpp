/*
 * Runs the devserver on the calling thread: it builds the app context, registers the commands,
 * opens the loopback socket and then sits in the main loop until something stops it. Requests
 * arriving through the socket server become calls to the test doubles or the router, while signals
 * and the app handle end the loop. Much of the state lives on this function's stack and is
 * captured by reference, so the server has to be stopped before the function returns. A restart
 * takes the same shutdown path and then replaces the process image.
 */
#include "platform/http/devserver.hpp"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "core/cache/run_cache.hpp"
#include "core/context/app_context.hpp"
#include "core/shell/context_thread.hpp"
#include "core/shell/events.hpp"
#include "core/shell/router.hpp"
#include "core/shell/stale_files.hpp"
#include "core/util/diagnostics.hpp"
#include "platform/http/devserver_app_handle.hpp"
#include "platform/http/devserver_handler.hpp"
#include "platform/http/devserver_plugins.hpp"
#include "platform/http/window_doubles.hpp"
#include "platform/http/signal_watch.hpp"
#include "platform/http/token.hpp"
#include "platform/linux/inotify_watcher.hpp"

namespace zorv::http {

int run_devserver(const DevserverOptions& options, char** argv) {
  // Before any thread exists, so every thread inherits the blocked signals.
  SignalWatch signals;

  Result<std::string> token = make_token();
  if (!token) {
    diag::line("devserver: " + token.error());
    return 1;
  }

  const context::AssetTable& table = context::embedded_asset_table();
  context::AppContext app_context = shell::build_context_on_thread(&context::build_app_context, table);
  shell::remove_stale_temporary_files(app_context.descriptor.identifier);

  shell::PluginRegistry plugins;
  shell::EventListeners listeners;
  ShellDoubles doubles(app_context.access);
  register_devserver_plugins(plugins, listeners, app_context, doubles);
  WindowDouble window;
  register_window_doubles(plugins, window);
  cache::RunCache run_cache;
  run_cache.set_watcher_factory(std::make_shared<platform::InotifyWatcherFactory>());
  shell::Router router(plugins, &run_cache, app_context.access);

  auto loop = std::make_shared<MainLoop>();
  auto events = std::make_shared<EventBroadcaster>();
  auto app = std::make_shared<DevserverAppHandle>(events, loop);

  auto server = SocketServer::listen_loopback(options.port);
  if (!server) {
    diag::line("devserver: " + server.error());
    return 1;
  }

  DevserverServices services{*token, loop, events, app,
                             [&router, &doubles](const shell::Call& call) {
                               // The test commands are tried first; any other name yields nullopt
                               // and goes on to the router.
                               if (auto answer = doubles.handle_test_command(call)) return std::move(*answer);
                               return router.handle(call);
                             }, &table};
  if (Status started = (*server)->start([&services](const ReceivedRequest& request, Connection& connection) {
        handle_devserver_request(services, request, connection);
      });
      !started) {
    diag::line("devserver: " + started.error());
    return 1;
  }
  signals.start([&loop](int) { loop->stop(LoopEnd::exit(0)); });

  // The port is read back from the server because `options.port` may be 0, which leaves the choice
  // to the system.
  std::printf("zorv-devserver: http://127.0.0.1:%u/?token=%s\n", static_cast<unsigned>((*server)->port()),
              token->c_str());
  // Stdout is fully buffered when it is a pipe, so without the flush a parent process waiting for
  // the address would not see it.
  std::fflush(stdout);

  LoopEnd end = loop->run();

  // Event streams wait on their queues, not their sockets: close them first, then the
  // server can cut the remaining connections and join every thread.
  events->shutdown();
  (*server)->stop();
  signals.stop();

  if (end.kind == LoopEnd::Kind::Restart) {
    server->reset();  // releases the port for the new process
    std::fflush(stdout);
    std::fflush(stderr);
    // The signal mask survives `execv`; left as it is, the new process would start with these
    // signals blocked.
    signals.restore_mask();
    execv("/proc/self/exe", argv);
    // Reached only when `execv` failed, since on success it does not return.
    diag::line(std::string("devserver: failed to restart: ") + std::strerror(errno));
    return 1;
  }
  return end.status;
}

}  // namespace zorv::http
