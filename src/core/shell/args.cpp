/*
 * Reads typed arguments out of a command's payload and words the error when one does not fit.
 * Lookups go through member, which rejects a bytes payload; required adds the check for a missing
 * key, and the typed readers add their type checks on top. A failure from a lower step is passed
 * up unchanged, so its message is wrapped only once.
 */
#include "core/shell/args.hpp"

#include "core/json/json.hpp"

namespace zorv::shell {

// For key "id" of command "open", a missing argument reads: invalid args `id` for command `open`:
// command open missing required key id.
Failure ArgReader::invalid(std::string_view key, std::string_view detail) const {
  std::string message = "invalid args `";
  message.append(key).append("` for command `").append(command_).append("`: ").append(detail);
  return fail(std::move(message));
}

// A missing key is a success holding a null pointer, so callers must test the Result first and
// then the pointer.
Result<const json::Value*> ArgReader::member(std::string_view key) const {
  if (!std::holds_alternative<json::Value>(call_.payload)) {
    std::string detail = "command ";
    detail.append(command_).append(" expected a value for key ").append(key).append(
        " but the IPC call used a bytes payload");
    return invalid(key, detail);
  }
  // A payload that is not an object has no members.
  return std::get<json::Value>(call_.payload).find(key);
}

Result<const json::Value*> ArgReader::required(std::string_view key) const {
  auto found = member(key);
  if (!found.ok()) return found;
  // Only an absent key fails here; an explicit JSON null passes and is left to the caller's type
  // check.
  if (*found == nullptr) {
    std::string detail = "command ";
    detail.append(command_).append(" missing required key ").append(key);
    return invalid(key, detail);
  }
  return found;
}

Result<std::string> ArgReader::text(std::string_view key) const {
  auto v = required(key);
  if (!v.ok()) return fail(v.error());
  if (!(*v)->is_string()) return invalid(key, json::invalid_type(**v, "a string"));
  return (*v)->as_string();
}

Result<std::string> ArgReader::path(std::string_view key) const {
  auto value = text(key);
  // System calls take C strings, so a path with a NUL inside would be cut short there and name a
  // different file.
  if (value.ok() && value->find('\0') != std::string::npos) return invalid(key, "the path holds a NUL character");
  return value;
}

Result<std::optional<std::string>> ArgReader::optional_text(std::string_view key) const {
  auto v = member(key);
  if (!v.ok()) return fail(v.error());
  // An absent key and an explicit null both mean no value, but a wrong type such as a number is
  // still an error.
  if (*v == nullptr || (*v)->is_null()) return std::optional<std::string>{};
  if (!(*v)->is_string()) return invalid(key, json::invalid_type(**v, "a string"));
  return std::optional<std::string>((*v)->as_string());
}

Result<std::uint64_t> ArgReader::run_key(std::string_view key) const {
  auto v = required(key);
  if (!v.ok()) return fail(v.error());
  const json::Value& value = **v;
  if (value.is_uint()) return value.as_uint();
  // Reached by an integer not held as unsigned: -1 is the right kind but out of range, so it is an
  // invalid value, whereas the text "5" falls through to an invalid type.
  if (value.is_int()) return invalid(key, json::invalid_value(value, "u64"));
  return invalid(key, json::invalid_type(value, "u64"));
}

Result<TextMap> ArgReader::text_map(std::string_view key) const {
  auto v = required(key);
  if (!v.ok()) return fail(v.error());
  const json::Value& value = **v;
  if (!value.is_object()) return invalid(key, json::invalid_type(value, "a map"));
  TextMap map;
  for (const auto& [name, member_value] : value.as_object()) {
    // One value that is not a string fails the whole map, and the message names the map's key, not
    // the entry's.
    if (!member_value.is_string()) return invalid(key, json::invalid_type(member_value, "a string"));
    map.emplace(name, member_value.as_string());
  }
  return map;
}

Result<const json::Value*> ArgReader::optional_value(std::string_view key) const {
  auto v = member(key);
  if (!v.ok()) return v;
  // Folds an explicit null into the null pointer of an absent key, so a pointer that is not null
  // leads to a real value.
  if (*v != nullptr && (*v)->is_null()) return static_cast<const json::Value*>(nullptr);
  return v;
}

}  // namespace zorv::shell
