#pragma once
// One call from the frontend as a host hands it over, and its answer.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "core/json/value.hpp"
#include "core/shell/app_handle.hpp"

namespace zorv::shell {

// The arguments: a JSON value (normally an object) or a raw byte payload.
using Payload = std::variant<json::Value, std::vector<std::uint8_t>>;

struct Call {
  std::string name;
  Payload payload;
  AppHandlePtr app;  // the invoking page's application handle
  // Who is calling: the shell's own commands are allowed only for window "main" and for
  // pages of our own origin. Left empty, a call is nobody's and gets no shell command.
  std::string window_label{};
  bool local_origin = false;
};

// Success carries the result as compact JSON text; a rejection carries a JSON value,
// for every message of ours a JSON string.
struct Answer {
  bool ok = false;
  std::string json;

  static Answer success(std::string json_text) { return {true, std::move(json_text)}; }
  static Answer reject(std::string_view message);  // wraps the message as a JSON string
};

}  // namespace zorv::shell
