/*
 * Reads one required integer from a call's arguments, checking its presence, then its type, then
 * its range, and returns an error for the key at the first check that fails.
 */
#include "platform/gtk/plugin_args.hpp"

#include <limits>
#include <string>

#include "core/json/json.hpp"
#include "core/shell/args.hpp"

namespace zorv::gtk {

Result<std::int64_t> integer_arg(const shell::Call& call, std::string_view command, std::string_view key,
                                 std::int64_t min, std::int64_t max) {
  const shell::ArgReader reader(call, command);
  auto found = reader.optional_value(key);
  if (!found) return fail(found.error());
  // An absent key arrives as a null pointer, not as a failed result, so the missing-key error is
  // made here.
  if (*found == nullptr)
    return reader.invalid(key, "command " + std::string(command) + " missing required key " + std::string(key));
  const json::Value& v = **found;
  const std::string expected = "an integer from " + std::to_string(min) + " to " + std::to_string(max);
  if (!v.is_integer()) return reader.invalid(key, json::invalid_type(v, expected));
  if (v.is_uint()) {
    // The int64 maximum is tested first, because 9223372036854775808 cast to int64 would turn
    // negative and could then pass for a value in a range that reaches below zero.
    if (v.as_uint() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()) ||
        static_cast<std::int64_t>(v.as_uint()) > max || static_cast<std::int64_t>(v.as_uint()) < min)
      return reader.invalid(key, json::invalid_value(v, expected));
    return static_cast<std::int64_t>(v.as_uint());
  }
  if (v.as_int() < min || v.as_int() > max) return reader.invalid(key, json::invalid_value(v, expected));
  return v.as_int();
}

}  // namespace zorv::gtk
