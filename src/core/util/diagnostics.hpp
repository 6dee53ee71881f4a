#pragma once
// Every diagnostic is one line on standard error beginning "[zorv] ". Tests swap the sink.
#include <functional>
#include <string>
#include <string_view>

namespace zorv::diag {

using Sink = std::function<void(std::string_view line)>;

// Writes "[zorv] " + text as one line through the current sink.
void line(std::string_view text);
// Replaces the sink; returns the previous one. An empty sink restores standard error.
Sink set_sink(Sink sink);

}  // namespace zorv::diag
