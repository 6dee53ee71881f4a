// libFuzzer target over the JSON reader: any bytes must give a value or one message, never
// a crash. Accepted texts must survive a write/read round trip, and a record read
// straight from the text must equal the same record read from the parsed value.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/json.hpp"
#include "core/json/record.hpp"

namespace fuzz {

namespace json = zorv::json;

struct Item {
  std::string id;
  std::optional<std::uint32_t> floor;
  bool picked = false;
};
constexpr auto describe(json::Tag<Item>) {
  return json::record<Item>("Item", json::field("id", &Item::id), json::field("floor", &Item::floor),
                            json::field("picked", &Item::picked, json::defaulted));
}

struct Doc {
  std::int32_t level = 0;
  std::uint64_t time = 0;
  double ratio = 0;
  std::vector<Item> items;
  std::vector<json::Value> extra;
  std::map<std::string, std::string> names;
};
constexpr auto describe(json::Tag<Doc>) {
  return json::record<Doc>("Doc", json::field("level", &Doc::level, json::defaulted),
                           json::field("time", &Doc::time, json::defaulted),
                           json::field("ratio", &Doc::ratio, json::defaulted),
                           json::field("items", &Doc::items, json::defaulted),
                           json::field("extra", &Doc::extra, json::defaulted),
                           json::field("names", &Doc::names, json::defaulted));
}

}  // namespace fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto value = zorv::json::parse(text);
  if (value.ok()) {
    for (const std::string& written : {zorv::json::write_compact(*value), zorv::json::write_pretty(*value)}) {
      const auto back = zorv::json::parse(written);
      if (!back.ok() || !(*back == *value)) std::abort();
    }
  } else if (value.error().find(" at line ") == std::string::npos) {
    std::abort();
  }
  const auto direct = zorv::json::read<fuzz::Doc>(text);
  if (direct.ok()) {
    // A text that reads as a record is a valid document, and the parsed value gives the
    // same record. The one exception: a number too large for a double inside a skipped
    // member, which skipping does not evaluate but the untyped parse must.
    if (!value.ok()) {
      if (value.error().starts_with("number out of range")) return 0;
      std::abort();
    }
    const auto converted = zorv::json::from_value<fuzz::Doc>(*value);
    if (!converted.ok()) std::abort();
    if (zorv::json::write_compact(*direct) != zorv::json::write_compact(*converted)) std::abort();
  }
  return 0;
}
