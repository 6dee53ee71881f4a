#pragma once
// PackedValue: an untyped JSON value kept as its compact text (objects in key order, the
// last of a repeated key kept), interned like an atom. Run files carry the same few
// potion, modifier and event-variable values thousands of times; as a tree each would
// cost a dozen allocations, as packed text it costs one pointer. value() parses it back
// for the rare reader; writing it gives the bytes the tree would have given.
#include <string_view>

#include "core/json/atom.hpp"
#include "core/json/value.hpp"

namespace zorv::json {

class PackedValue {
 public:
  PackedValue() = default;  // JSON null
  explicit PackedValue(const Value& value);

  // The compact text ("null" for a default PackedValue).
  std::string_view text() const { return text_.empty() ? std::string_view("null") : text_.view(); }
  Value value() const;
  bool is_null() const { return text_.empty() || text_ == "null"; }

  friend bool operator==(const PackedValue& a, const PackedValue& b) { return a.text() == b.text(); }

 private:
  Atom text_;
};

}  // namespace zorv::json
