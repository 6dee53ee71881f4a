/*
 * Prefixes each diagnostic and hands it to the sink or standard error, one at a time.
 */
#include "core/util/diagnostics.hpp"

#include <cstdio>
#include <mutex>

namespace zorv::diag {
namespace {
std::mutex g_mutex;
Sink g_sink;
}  // namespace

void line(std::string_view text) {
  std::string full = "[zorv] ";
  full.append(text);
  std::lock_guard lock(g_mutex);
  if (g_sink) {
    // Runs with the mutex held, so a sink must not call line or set_sink.
    g_sink(full);
    return;
  }
  full.push_back('\n');
  std::fwrite(full.data(), 1, full.size(), stderr);
  std::fflush(stderr);
}

Sink set_sink(Sink sink) {
  std::lock_guard lock(g_mutex);
  Sink previous = std::move(g_sink);
  g_sink = std::move(sink);
  return previous;
}

}  // namespace zorv::diag
