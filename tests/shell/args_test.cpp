/*
 * Checks how ArgReader picks typed arguments out of a call's payload and how it words refusals.
 * Each test builds a Call from JSON text or raw bytes, wraps it in a reader with a command name
 * and asks for a key, getting a value or an error text. The messages carry the reader's command
 * name, not the one stored in the Call.
 */
#include <gtest/gtest.h>

#include "core/json/json.hpp"
#include "core/shell/args.hpp"

namespace zorv::shell {
namespace {

// Text that does not parse is reported as a failure, yet still yields a Call with a default value,
// so a failed result is never dereferenced.
Call call_with(std::string_view payload_json) {
  auto payload = json::parse(payload_json);
  EXPECT_TRUE(payload.ok()) << payload_json;
  return Call{"cmd", payload.ok() ? *payload : json::Value(), nullptr};
}

const std::string kPrefix = "invalid args `timestamp` for command `get_run_detail`: ";

TEST(ArgReader, RunKeyAcceptsTheWholeUnsignedRange) {
  // The upper bound is 2^64 - 1; one more is among the rejections below.
  for (auto [text, expected] : {std::pair{"0", 0ull}, {"18446744073709551615", 18446744073709551615ull}}) {
    Call call = call_with(std::string(R"({"timestamp":)") + text + "}");
    auto key = ArgReader(call, "get_run_detail").run_key("timestamp");
    ASSERT_TRUE(key.ok()) << key.error();
    EXPECT_EQ(*key, expected);
  }
}

// Fractions and exponents are refused even where the value is whole, as in 1.0 and 1e3. -1 counts
// as a wrong value and not a wrong type, and an array payload has no keys, so the key is reported
// missing.
TEST(ArgReader, RunKeyRejections) {
  struct Case {
    const char* payload;
    const char* detail_prefix;
  } cases[] = {
      {R"({"timestamp":-1})", "invalid value: "},
      {R"({"timestamp":1.5})", "invalid type: "},
      {R"({"timestamp":1.0})", "invalid type: "},
      {R"({"timestamp":1e3})", "invalid type: "},
      {R"({"timestamp":"5"})", "invalid type: "},
      {R"({"timestamp":null})", "invalid type: "},
      {R"({"timestamp":18446744073709551616})", "invalid type: "},
      {R"({"timestamp":[1]})", "invalid type: "},
      {R"({})", "command get_run_detail missing required key timestamp"},
      {R"([5])", "command get_run_detail missing required key timestamp"},
  };
  for (const auto& c : cases) {
    Call call = call_with(c.payload);
    auto key = ArgReader(call, "get_run_detail").run_key("timestamp");
    ASSERT_FALSE(key.ok()) << c.payload;
    // rfind from position 0 can match only at the start, so 0 means the text begins with the
    // prefix.
    EXPECT_EQ(key.error().rfind(kPrefix + c.detail_prefix, 0), 0u) << c.payload << " -> " << key.error();
  }
}

TEST(ArgReader, MissingKeyMessageNamesKeyAndCommandTwice) {
  // The payload spells the key steam_id while the reader is asked for steamId: the two spellings
  // are not treated as one.
  Call call = call_with(R"({"steam_id":"1"})");
  auto id = ArgReader(call, "get_profiles").text("steamId");
  ASSERT_FALSE(id.ok());
  EXPECT_EQ(id.error(),
            "invalid args `steamId` for command `get_profiles`: command get_profiles missing required key steamId");
}

TEST(ArgReader, TextKinds) {
  Call call = call_with(R"({"a":"x","n":null,"num":3,"cache":7})");
  ArgReader args(call, "c");
  EXPECT_EQ(*args.text("a"), "x");
  EXPECT_EQ(args.text("n").error().rfind("invalid args `n` for command `c`: invalid type: null", 0), 0u);
  // For an optional text, null and a missing key both give no value, but a wrong type is still an
  // error.
  EXPECT_EQ(*args.optional_text("a"), std::optional<std::string>("x"));
  EXPECT_EQ(*args.optional_text("n"), std::nullopt);
  EXPECT_EQ(*args.optional_text("missing"), std::nullopt);
  EXPECT_EQ(args.optional_text("num").error().rfind("invalid args `num` for command `c`: invalid type: integer `3`", 0),
            0u);
}

TEST(ArgReader, TextMapNeedsEveryValueToBeAString) {
  Call ok = call_with(R"({"data":{"zorv_a":"1","sb-x":"{}"}})");
  auto map = ArgReader(ok, "save_local_storage").text_map("data");
  ASSERT_TRUE(map.ok());
  EXPECT_EQ(map->size(), 2u);
  EXPECT_EQ(map->at("zorv_a"), "1");

  Call empty = call_with(R"({"data":{}})");
  EXPECT_TRUE(ArgReader(empty, "save_local_storage").text_map("data")->empty());

  // One value that is not a string refuses the whole map, and null does not pass as an empty one.
  for (const char* bad : {R"({"data":{"a":"1","b":2}})", R"({"data":"x"})", R"({"data":null})", R"({"data":[]})"}) {
    Call call = call_with(bad);
    auto m = ArgReader(call, "save_local_storage").text_map("data");
    ASSERT_FALSE(m.ok()) << bad;
    EXPECT_EQ(m.error().rfind("invalid args `data` for command `save_local_storage`: invalid type: ", 0), 0u) << bad;
  }
}

TEST(ArgReader, BytesPayloadCarriesNoArguments) {
  Call call{"cmd", std::vector<std::uint8_t>{1, 2, 3}, nullptr};
  ArgReader args(call, "get_profiles");
  EXPECT_EQ(args.text("steamId").error(),
            "invalid args `steamId` for command `get_profiles`: command get_profiles expected a value for key "
            "steamId but the IPC call used a bytes payload");
  // With a bytes payload even an optional argument is an error, not an absent value.
  EXPECT_FALSE(args.optional_text("behavior").ok());
}

}  // namespace
}  // namespace zorv::shell
