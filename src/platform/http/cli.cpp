#include "platform/http/cli.hpp"

#include <charconv>

namespace zorv::http {
namespace {

Result<std::uint16_t> parse_port(std::string_view text) {
  unsigned value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value > 65535) {
    return fail("invalid port \"" + std::string(text) + "\": expected a number from 0 to 65535");
  }
  return static_cast<std::uint16_t>(value);
}

}  // namespace

Result<DevserverOptions> parse_devserver_args(std::span<const std::string_view> args) {
  DevserverOptions options;
  bool port_seen = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    std::string_view value;
    if (arg == "--port") {
      if (i + 1 >= args.size()) return fail("--port needs a value");
      value = args[++i];
    } else if (arg.starts_with("--port=")) {
      value = arg.substr(7);
    } else {
      return fail("unknown argument \"" + std::string(arg) + "\"");
    }
    if (port_seen) return fail("--port given twice");
    port_seen = true;
    auto port = parse_port(value);
    if (!port) return fail(port.error());
    options.port = *port;
  }
  return options;
}

}  // namespace zorv::http
