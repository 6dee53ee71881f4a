#include "core/json/packed_value.hpp"

#include "core/json/json.hpp"

namespace zorv::json {

PackedValue::PackedValue(const Value& value) {
  if (!value.is_null()) text_ = Atom(write_compact(value));
}

Value PackedValue::value() const {
  if (text_.empty()) return Value();
  // The text was written by our own writer, so it always reads back.
  auto parsed = parse(text_.view());
  return parsed ? std::move(*parsed) : Value();
}

}  // namespace zorv::json
