#pragma once
#include <string_view>

namespace zorv::shell {

// Exit status of every fatal error.
inline constexpr int kFatalExitStatus = 101;

// Writes the message as one line to standard error and ends the process with status 101.
[[noreturn]] void fatal(std::string_view message);

}  // namespace zorv::shell
