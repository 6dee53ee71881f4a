#pragma once
// Output side: compact (no white space at all) or pretty (two-space indent, "key": value,
// empty containers as [] and {}, no final newline). Records, lists and untyped values all
// write through these few calls, so the two layouts cannot drift apart.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/json/format.hpp"
#include "core/json/value.hpp"

namespace zorv::json {

class Writer {
 public:
  Writer(std::string& out, bool pretty) : out_(out), pretty_(pretty) {}

  void open(char bracket) {
    out_ += bracket;
    ++level_;
  }
  // Before each element or member: the comma, and in pretty form the line break.
  void separator(bool& first) {
    if (!first) out_ += ',';
    first = false;
    if (pretty_) newline();
  }
  void key(std::string_view name) {
    append_quoted(out_, name);
    out_ += pretty_ ? ": " : ":";
  }
  void close(char bracket, bool had_items) {
    --level_;
    if (pretty_ && had_items) newline();
    out_ += bracket;
  }

  void null() { out_ += "null"; }
  void boolean(bool b) { out_ += b ? "true" : "false"; }
  void integer(std::uint64_t u);
  void integer(std::int64_t i);
  // Non-finite numbers have no JSON form and are written as null.
  void number(double d);
  void string(std::string_view s) { append_quoted(out_, s); }
  void value(const Value& v);

 private:
  void newline() {
    out_ += '\n';
    out_.append(static_cast<std::size_t>(level_) * 2, ' ');
  }

  std::string& out_;
  bool pretty_;
  int level_ = 0;
};

}  // namespace zorv::json
