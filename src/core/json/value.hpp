#pragma once
// The untyped JSON value. Integers keep their sign class as written: a non-negative
// integer is held as uint64, a negative one as int64; anything with a fraction, an
// exponent or beyond 64 bits is a double. Objects are ordered by key bytes and the last
// of a repeated key wins, so writing a Value gives its members in ascending key order.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace zorv::json {

// Array and Object are declared after the class (spelled out inside it) so that the
// enumerators Kind::Array and Kind::Object do not shadow them.
class Value {
 public:
  enum class Kind { Null, Bool, Int, UInt, Double, String, Array, Object };

  Value() = default;
  Value(std::nullptr_t) {}                                     // NOLINT
  Value(bool b) : v_(b) {}                                     // NOLINT
  Value(int i) : Value(static_cast<std::int64_t>(i)) {}        // NOLINT
  Value(unsigned u) : v_(static_cast<std::uint64_t>(u)) {}     // NOLINT
  Value(std::int64_t i) {                                      // NOLINT
    if (i >= 0) v_ = static_cast<std::uint64_t>(i); else v_ = i;
  }
  Value(std::uint64_t u) : v_(u) {}                            // NOLINT
  Value(double d) : v_(d) {}                                   // NOLINT
  Value(std::string s) : v_(std::move(s)) {}                   // NOLINT
  Value(std::string_view s) : v_(std::string(s)) {}            // NOLINT
  Value(const char* s) : v_(std::string(s)) {}                 // NOLINT
  Value(std::vector<Value> a) : v_(std::move(a)) {}                   // NOLINT
  Value(std::map<std::string, Value, std::less<>> o) : v_(std::move(o)) {}                  // NOLINT

  Kind kind() const { return static_cast<Kind>(v_.index()); }
  bool is_null() const { return kind() == Kind::Null; }
  bool is_bool() const { return kind() == Kind::Bool; }
  bool is_int() const { return kind() == Kind::Int; }
  bool is_uint() const { return kind() == Kind::UInt; }
  bool is_integer() const { return is_int() || is_uint(); }
  bool is_double() const { return kind() == Kind::Double; }
  bool is_number() const { return is_integer() || is_double(); }
  bool is_string() const { return kind() == Kind::String; }
  bool is_array() const { return kind() == Kind::Array; }
  bool is_object() const { return kind() == Kind::Object; }

  bool as_bool() const { return std::get<bool>(v_); }
  std::int64_t as_int() const { return std::get<std::int64_t>(v_); }
  std::uint64_t as_uint() const { return std::get<std::uint64_t>(v_); }
  double as_double() const { return std::get<double>(v_); }
  const std::string& as_string() const { return std::get<std::string>(v_); }
  std::string& as_string() { return std::get<std::string>(v_); }
  const std::vector<Value>& as_array() const { return std::get<std::vector<Value>>(v_); }
  std::vector<Value>& as_array() { return std::get<std::vector<Value>>(v_); }
  const std::map<std::string, Value, std::less<>>& as_object() const { return std::get<std::map<std::string, Value, std::less<>>>(v_); }
  std::map<std::string, Value, std::less<>>& as_object() { return std::get<std::map<std::string, Value, std::less<>>>(v_); }

  // Member lookup on an object; nullptr when absent or when this is not an object.
  const Value* find(std::string_view key) const {
    if (!is_object()) return nullptr;
    auto it = as_object().find(key);
    return it == as_object().end() ? nullptr : &it->second;
  }

  friend bool operator==(const Value&, const Value&) = default;

 private:
  std::variant<std::monostate, bool, std::int64_t, std::uint64_t, double, std::string, std::vector<Value>,
               std::map<std::string, Value, std::less<>>>
      v_;
};

using Array = std::vector<Value>;
using Object = std::map<std::string, Value, std::less<>>;

}  // namespace zorv::json
