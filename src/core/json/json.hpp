#pragma once
// The JSON entry points the rest of the backend uses. Typed records (descriptors, read<T>,
// from_value<T>, write_compact/write_pretty of a record) are in core/json/record.hpp.
#include <string>
#include <string_view>

#include "core/json/value.hpp"
#include "core/util/result.hpp"

namespace zorv::json {

// Strict parse of one document; failures end with " at line L column C".
Result<Value> parse(std::string_view text);

std::string write_compact(const Value& value);
std::string write_pretty(const Value& value);

// How a mismatching value is described in messages: `string "5"`, `integer `-1``, `map`...
std::string unexpected(const Value& value);
// "invalid type: <unexpected>, expected <expected>"
std::string invalid_type(const Value& value, std::string_view expected);
// "invalid value: <unexpected>, expected <expected>"
std::string invalid_value(const Value& value, std::string_view expected);

}  // namespace zorv::json
