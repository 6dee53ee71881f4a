/*
 * Builds rejections through the JSON writer, so quotes in messages come out escaped.
 */
#include "core/shell/ipc.hpp"

#include "core/json/json.hpp"

namespace zorv::shell {

Answer Answer::reject(std::string_view message) {
  return {false, json::write_compact(json::Value(message))};
}

}  // namespace zorv::shell
