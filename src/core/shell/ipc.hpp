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
