/*
 * Appends numbers and whole value trees to the output string as JSON text; value calls itself for
 * each array element and object member, so the call stack grows with the nesting.
 */
#include "core/json/writer.hpp"

#include <charconv>
#include <cmath>


namespace zorv::json {

void Writer::integer(std::uint64_t u) {
  char buf[24];
  // The longest 64-bit integer takes 20 characters, so the buffer suffices; no terminator is
  // written, hence the append up to r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, u);
  out_.append(buf, r.ptr);
}

void Writer::integer(std::int64_t i) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, i);
  out_.append(buf, r.ptr);
}

void Writer::number(double d) {
  if (std::isfinite(d)) {
    append_double(out_, d);
  } else {
    null();
  }
}

void Writer::value(const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null: null(); return;
    case Value::Kind::Bool: boolean(v.as_bool()); return;
    case Value::Kind::Int: integer(v.as_int()); return;
    case Value::Kind::UInt: integer(v.as_uint()); return;
    case Value::Kind::Double: number(v.as_double()); return;
    case Value::Kind::String: string(v.as_string()); return;
    case Value::Kind::Array: {
      open('[');
      bool first = true;
      for (const Value& element : v.as_array()) {
        separator(first);
        value(element);
      }
      // first stays true when no separator ran, so an empty array gets no line break before its
      // bracket.
      close(']', !first);
      return;
    }
    case Value::Kind::Object: {
      open('{');
      bool first = true;
      for (const auto& [name, member] : v.as_object()) {
        separator(first);
        key(name);
        value(member);
      }
      close('}', !first);
      return;
    }
  }
}

}  // namespace zorv::json
