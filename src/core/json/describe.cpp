/*
 * Puts a JSON value or a scanned number into the short phrase that error messages use, and builds
 * the two mismatch sentences around that phrase. Numeric values are repacked as a Number first, so
 * they get the same wording as numbers described straight from the reader.
 */
#include "core/json/describe.hpp"

#include "core/json/format.hpp"
#include "core/json/json.hpp"

namespace zorv::json {

std::string describe_number(const Number& number) {
  switch (number.kind) {
    case Number::Kind::UInt: return "integer `" + std::to_string(number.u) + "`";
    case Number::Kind::Int: return "integer `" + std::to_string(number.i) + "`";
    case Number::Kind::Double: break;
  }
  std::string out = "floating point `";
  append_double(out, number.d);
  out += '`';
  return out;
}

std::string unexpected(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null: return "null";
    case Value::Kind::Bool: return value.as_bool() ? "boolean `true`" : "boolean `false`";
    // The braces fill Number in the order kind, u, i, d. describe_number reads just the field its
    // kind selects, so a value in the wrong slot would print as 0.
    case Value::Kind::Int: return describe_number({Number::Kind::Int, 0, value.as_int(), 0.0});
    case Value::Kind::UInt: return describe_number({Number::Kind::UInt, value.as_uint(), 0, 0.0});
    case Value::Kind::Double: return describe_number({Number::Kind::Double, 0, 0, value.as_double()});
    case Value::Kind::String: return "string " + quote_for_message(value.as_string());
    case Value::Kind::Array: return "sequence";
    case Value::Kind::Object: return "map";
  }
  return "null";
}

std::string invalid_type(const Value& value, std::string_view expected) {
  return "invalid type: " + unexpected(value) + ", expected " + std::string(expected);
}

std::string invalid_value(const Value& value, std::string_view expected) {
  return "invalid value: " + unexpected(value) + ", expected " + std::string(expected);
}

}  // namespace zorv::json
