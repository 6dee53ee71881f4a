#pragma once
// The devserver from start to end: context, plugins, listening socket, main loop.
#include "platform/http/cli.hpp"

namespace zorv::http {

// Runs until an allowed exit request or SIGINT/SIGTERM and answers the exit status. A
// restart request replaces the process with /proc/self/exe and `argv` and does not return
// unless that fails.
int run_devserver(const DevserverOptions& options, char** argv);

}  // namespace zorv::http
