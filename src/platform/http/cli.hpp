#pragma once
// The devserver's command line: `zorv-devserver [--port N]`.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/util/result.hpp"

namespace zorv::http {

inline constexpr int kUsageExitStatus = 2;
inline constexpr std::string_view kUsage = "usage: zorv-devserver [--port N]";

struct DevserverOptions {
  std::uint16_t port = 0;  // 0: any free port
};

// `args` without the program name. Accepts "--port N" and "--port=N"; the failure message
// names the offending argument (the caller adds the usage line).
Result<DevserverOptions> parse_devserver_args(std::span<const std::string_view> args);

}  // namespace zorv::http
