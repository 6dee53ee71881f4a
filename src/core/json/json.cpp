/*
 * Joins Reader and Writer behind plain functions: parse turns a thrown ReadError into a failed
 * Result with its position described, while the two write functions differ just in the flag given
 * to Writer.
 */
#include "core/json/json.hpp"

#include "core/json/reader.hpp"
#include "core/json/writer.hpp"

namespace zorv::json {

Result<Value> parse(std::string_view text) {
  Reader reader(text);
  try {
    Value value = reader.read_value();
    reader.finish();
    return value;
  } catch (const ReadError& error) {
    return fail(describe_error(text, error));
  }
}

std::string write_compact(const Value& value) {
  std::string out;
  Writer(out, false).value(value);
  return out;
}

std::string write_pretty(const Value& value) {
  std::string out;
  Writer(out, true).value(value);
  return out;
}

}  // namespace zorv::json
