// The writers and the way values are named in messages.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/json/json.hpp"

namespace zorv::json {
namespace {

// Pins the exact text the compact and pretty writers give for numbers, strings and nested values,
// and the wording that error messages use to name a value. Finite doubles and the string full of
// escapes are also parsed again, so output that looks right but loses content fails as well.
TEST(Write, DoublesUseTheShortestRoundTripForm) {
  struct Case {
    double value;
    const char* text;
  };
  // Plain notation runs from 0.00001 up to 1e15; 1e-6 and 1e16 already switch to an exponent.
  // Whole doubles in plain form keep `.0`, so they read back as doubles and not as integers. NaN
  // and the infinities have no JSON form and become null.
  const Case cases[] = {
      {1.0, "1.0"},
      {-2.5, "-2.5"},
      {0.0, "0.0"},
      {-0.0, "-0.0"},
      {0.1, "0.1"},
      {100.0, "100.0"},
      {123456789.125, "123456789.125"},
      {1e15, "1000000000000000.0"},
      {1e16, "1e16"},
      {1.5e300, "1.5e300"},
      {0.0001, "0.0001"},
      {0.00001, "0.00001"},
      {0.000001, "1e-6"},
      {0.0000012, "1.2e-6"},
      {1.5e-7, "1.5e-7"},
      {5e-324, "5e-324"},
      {1.7976931348623157e308, "1.7976931348623157e308"},
      {18446744073709551616.0, "1.8446744073709552e19"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(write_compact(Value(c.value)), c.text) << c.text;
    // The non-finite cases were written as null, which holds no number to compare.
    if (std::isfinite(c.value)) {
      const auto back = parse(c.text);
      ASSERT_TRUE(back.ok());
      EXPECT_EQ(back->as_double(), c.value) << c.text;
    }
  }
}

TEST(Write, IntegersInDecimal) {
  EXPECT_EQ(write_compact(Value(std::uint64_t{18446744073709551615ULL})), "18446744073709551615");
  EXPECT_EQ(write_compact(Value(std::int64_t{INT64_MIN})), "-9223372036854775808");
  EXPECT_EQ(write_compact(Value(0)), "0");
}

TEST(Write, StringsEscapeQuotesBackslashesAndControlsOnly) {
  // The zero byte is added as a character, since a C string would end at it. 0x7F and the UTF-8
  // bytes must come out unescaped.
  const std::string raw = std::string("q\"b\\s/\b\f\n\r\t") + '\0' + "\x01\x1F\x7F \xC3\xA9\xF0\x9F\x98\x80";
  EXPECT_EQ(write_compact(Value(raw)),
            "\"q\\\"b\\\\s/\\b\\f\\n\\r\\t\\u0000\\u0001\\u001f\x7F \xC3\xA9\xF0\x9F\x98\x80\"");
  // And it reads back to the same bytes.
  EXPECT_EQ(parse(write_compact(Value(raw)))->as_string(), raw);
}

TEST(Write, CompactAndPrettyLayouts) {
  // The keys are given as b, a, c and written sorted.
  const auto value = parse(R"({"b":[1,{},[]],"a":{"x":[true,null]},"c":"s"})");
  ASSERT_TRUE(value.ok());
  EXPECT_EQ(write_compact(*value), R"({"a":{"x":[true,null]},"b":[1,{},[]],"c":"s"})");
  // Two spaces per level, one element per line; empty containers stay closed on one line at any
  // depth.
  EXPECT_EQ(write_pretty(*value),
            "{\n"
            "  \"a\": {\n"
            "    \"x\": [\n"
            "      true,\n"
            "      null\n"
            "    ]\n"
            "  },\n"
            "  \"b\": [\n"
            "    1,\n"
            "    {},\n"
            "    []\n"
            "  ],\n"
            "  \"c\": \"s\"\n"
            "}");
  EXPECT_EQ(write_pretty(Value(Object{})), "{}");
  EXPECT_EQ(write_pretty(Value(7)), "7");
}

TEST(Describe, NamesValuesTheWayMessagesDo) {
  struct Case {
    Value value;
    const char* text;
  };
  const Case cases[] = {
      {Value("5"), "string \"5\""},
      {Value("a\"b\\c\nd\x01"), "string \"a\\\"b\\\\c\\nd\\u{1}\""},
      {Value(-1), "integer `-1`"},
      {Value(7), "integer `7`"},
      {Value(1.5), "floating point `1.5`"},
      {Value(1.0), "floating point `1.0`"},
      {Value(1e20), "floating point `1e20`"},
      {Value(true), "boolean `true`"},
      {Value(false), "boolean `false`"},
      {Value(), "null"},
      {Value(Object{}), "map"},
      {Value(Array{}), "sequence"},
  };
  for (const Case& c : cases) EXPECT_EQ(unexpected(c.value), c.text);
  EXPECT_EQ(invalid_type(Value(-1), "a string"), "invalid type: integer `-1`, expected a string");
  EXPECT_EQ(invalid_value(Value(-1), "u64"), "invalid value: integer `-1`, expected u64");
}

}  // namespace
}  // namespace zorv::json
