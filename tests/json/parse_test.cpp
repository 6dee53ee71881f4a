// The untyped reader: which texts it refuses, with which message and position, and what
// it holds for the texts it accepts.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/json/json.hpp"
#include "core/json/reader.hpp"

namespace zorv::json {
namespace {

// Pins what the untyped reader does with whole texts, refused and accepted. Refused texts are
// table rows fed to parse, and the complete error string has to match, position included. A
// separate check runs Reader directly over the same text twice, once reading and once skipping,
// and compares the two outcomes. The tests after the tables look at what accepted texts hold:
// number kinds, string bytes, key order and nesting, in places by writing the value back in
// compact form.
struct BadText {
  std::string text;
  std::string message;  // with its position
};

// Two tables feed this fixture: Syntax, with short texts, and Blocks, with long runs that put the
// deciding byte far into the text.
class ParseErrors : public ::testing::TestWithParam<BadText> {};

TEST_P(ParseErrors, GiveTheMessageAndPosition) {
  const auto result = parse(GetParam().text);
  // Has to be an ASSERT: going on would ask an accepted result for its error.
  ASSERT_FALSE(result.ok()) << "accepted: " << GetParam().text;
  EXPECT_EQ(result.error(), GetParam().message);
}

// The message of one whole text, read as an untyped value or skipped as an unknown
// member's value is; empty when the text is accepted.
std::string outcome(std::string_view text, bool skip) {
  // A new reader for each call, so the position and depth reached by one run cannot affect the run
  // it is compared with.
  Reader reader(text);
  try {
    if (skip) reader.skip_value();
    else (void)reader.read_value();
    // Reading or skipping consumes one value only; this step is what judges the text left after
    // it.
    reader.finish();
    return "";
  } catch (const ReadError& error) {
    return describe_error(text, error);
  }
}

// An unknown member is skipped without being held, but where its text is at fault it must
// fail with the message and position that reading it would give: the innermost open list
// or object at the end of the text, a trailing comma, a missing key.
TEST(SkippedValues, FailAsReadValuesDoEverywhereTheTextCanEnd) {
  // The first document packs escapes, literals, a signed exponent and empty containers without
  // spaces; the second puts a space around its tokens, so prefixes also end in white space.
  const std::string documents[] = {
      R"({"a":[1,{"b":[true,null,"x\"y"],"c":{}},[]],"d":-1.5e3,"e":{"f":{"g":[[]]}}})",
      "[ [ ] , { } , [ [ { \"k\" : [ 1 , 2 ] } ] ] ]\n",
  };
  for (const std::string& document : documents) {
    // Stops one byte short of the whole. For the second document that last prefix lacks only the
    // line feed and is already a complete list, so there both runs should agree on acceptance.
    for (std::size_t length = 0; length < document.size(); ++length) {
      // The view ends inside a longer buffer with no zero byte after it. A reader that ignored the
      // length would run on into the rest of the document.
      const std::string_view prefix(document.data(), length);
      EXPECT_EQ(outcome(prefix, true), outcome(prefix, false)) << prefix;
    }
  }
  const char* faults[] = {"[1,]", "[1,\n]", "{\"a\":1,}", "{\"a\":1,", "[[1],", "{\"a\":[", "[{", "{\"a\":1 2}",
                          "[1 2]", "{,}", "[,]", "{\"a\"}", "{1:2}", "[1,{\"a\":[2,]}]"};
  for (const char* text : faults) {
    // Equal outcomes alone would also hold if both runs accepted the text, so the refusal is
    // checked first.
    EXPECT_FALSE(outcome(text, false).empty()) << text;
    EXPECT_EQ(outcome(text, true), outcome(text, false)) << text;
  }
}

// For a misplaced byte the column is its one-based place: the x of `{} x` is column 4. At the end
// of the text it is the number of bytes on the last line, so `[1,` gives 3 and an empty text gives
// 0. Malformed UTF-8 is reported at the first byte of the bad sequence: after a quote and ten
// letters, a cut-off character stands at column 12. Surrogate faults are found only once the
// digits are read, hence column 13 for the last digit of the second escape.
INSTANTIATE_TEST_SUITE_P(
    Syntax, ParseErrors,
    ::testing::Values(
        BadText{"", "EOF while parsing a value at line 1 column 0"},
        BadText{"   \n ", "EOF while parsing a value at line 2 column 1"},
        BadText{"\xEF\xBB\xBF{}", "expected value at line 1 column 1"},
        BadText{"\f1", "expected value at line 1 column 1"},
        BadText{"{} x", "trailing characters at line 1 column 4"},
        BadText{"{}{}", "trailing characters at line 1 column 3"},
        BadText{"[1,]", "trailing comma at line 1 column 4"},
        BadText{"{\"a\":1,}", "trailing comma at line 1 column 8"},
        BadText{"[1 2]", "expected `,` or `]` at line 1 column 4"},
        BadText{"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
        BadText{"{\"a\" 1}", "expected `:` at line 1 column 6"},
        BadText{"{1:2}", "key must be a string at line 1 column 2"},
        BadText{"[", "EOF while parsing a list at line 1 column 1"},
        BadText{"[1,", "EOF while parsing a value at line 1 column 3"},
        BadText{"{", "EOF while parsing an object at line 1 column 1"},
        BadText{"{\"a\"", "EOF while parsing an object at line 1 column 4"},
        BadText{"\"abc", "EOF while parsing a string at line 1 column 4"},
        BadText{"nul", "EOF while parsing a value at line 1 column 3"},
        BadText{"nulx", "expected ident at line 1 column 4"},
        BadText{"[true, fals]", "expected ident at line 1 column 12"},
        BadText{"01", "invalid number at line 1 column 2"},
        BadText{"-", "EOF while parsing a value at line 1 column 1"},
        BadText{"-a", "invalid number at line 1 column 2"},
        BadText{"1.", "EOF while parsing a value at line 1 column 2"},
        BadText{"1.e5", "invalid number at line 1 column 3"},
        BadText{"1e+x", "invalid number at line 1 column 4"},
        BadText{"+1", "expected value at line 1 column 1"},
        BadText{"1e400", "number out of range at line 1 column 5"},
        BadText{"-1e400", "number out of range at line 1 column 6"},
        BadText{"\"\\x\"", "invalid escape at line 1 column 3"},
        BadText{"\"\\", "EOF while parsing a string at line 1 column 2"},
        BadText{"\"a\\n", "EOF while parsing a string at line 1 column 4"},
        BadText{"\"\\u00", "EOF while parsing a string at line 1 column 5"},
        BadText{"\"\\u12g4\"", "invalid escape at line 1 column 6"},
        BadText{"\"\\ud800\"", "unexpected end of hex escape at line 1 column 8"},
        BadText{"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
        BadText{"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
        BadText{"\"a\tb\"", "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        BadText{"\"\xFF\"", "invalid unicode code point at line 1 column 2"},
        BadText{"\"\xC0\x80\"", "invalid unicode code point at line 1 column 2"},
        BadText{"\"\xED\xA0\x80\"", "invalid unicode code point at line 1 column 2"},
        BadText{"\"abcdefghij\xE2\x82\"", "invalid unicode code point at line 1 column 12"},
        // Lines count line feeds; the column is counted in bytes within the line.
        BadText{"{\n  \"a\": 1,\n  \"b\": [1 2]\n}", "expected `,` or `]` at line 3 column 11"},
        BadText{"[\r\n1,\r\n]", "trailing comma at line 3 column 1"}));

// Indentation and plain string bytes are scanned in blocks; the byte that ends a block
// must be found wherever it falls in one, and at the end of the text.
INSTANTIATE_TEST_SUITE_P(
    Blocks, ParseErrors,
    ::testing::Values(BadText{std::string(40, ' ') + "x", "expected value at line 1 column 41"},
                      BadText{"[\n" + std::string(17, ' ') + "1," + std::string(31, ' '),
                              "EOF while parsing a value at line 2 column 50"},
                      BadText{"[1," + std::string(16, ' ') + "\t \n" + std::string(15, ' ') + "]",
                              "trailing comma at line 2 column 16"},
                      BadText{"\"" + std::string(33, 'a') + "\t\"",
                              "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 35"},
                      BadText{"\"" + std::string(20, 'a') + "\xFF" + std::string(20, 'a') + "\"",
                              "invalid unicode code point at line 1 column 22"},
                      BadText{"\"" + std::string(47, 'a'), "EOF while parsing a string at line 1 column 48"}));

// Covers all four JSON white space bytes before the value, spaces around a colon and a line feed
// at the end. The compact form shows that none of them became content.
TEST(Parse, WhiteSpaceAroundTheValueIsAllowed) {
  const auto result = parse(" \t\r\n[1, {\"a\" : null}]\n");
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(write_compact(*result), "[1,{\"a\":null}]");
}

TEST(Parse, IntegersKeepTheirKindAndOthersBecomeDoubles) {
  struct Case {
    const char* text;
    Value::Kind kind;
  };
  // Non-negative integers are UInt up to 2^64-1 and negative ones Int down to -2^63; one step past
  // either end becomes Double. A fraction or exponent makes a Double even when the value is whole,
  // as in 2.0 and 1e2. So does -0, because an integer could not keep the sign.
  const Case cases[] = {
      {"0", Value::Kind::UInt},
      {"18446744073709551615", Value::Kind::UInt},
      {"-1", Value::Kind::Int},
      {"-9223372036854775808", Value::Kind::Int},
      {"18446744073709551616", Value::Kind::Double},
      {"-9223372036854775809", Value::Kind::Double},
      {"-0", Value::Kind::Double},
      {"2.0", Value::Kind::Double},
      {"1e2", Value::Kind::Double},
      {"1E-2", Value::Kind::Double},
  };
  for (const Case& c : cases) {
    const auto result = parse(c.text);
    ASSERT_TRUE(result.ok()) << c.text << ": " << result.error();
    EXPECT_EQ(result->kind(), c.kind) << c.text;
  }
  EXPECT_EQ(parse("18446744073709551615")->as_uint(), 18446744073709551615ULL);
  EXPECT_EQ(parse("-9223372036854775808")->as_int(), INT64_MIN);
  // The text is 2^64, a power of two that a double holds exactly, so comparing with == is sound.
  EXPECT_EQ(parse("18446744073709551616")->as_double(), 18446744073709551616.0);
  // 0.0 and -0.0 compare equal, so only the sign bit shows that the minus survived.
  EXPECT_TRUE(std::signbit(parse("-0")->as_double()));
  EXPECT_EQ(parse("0.1")->as_double(), 0.1);
  // The smallest normal double; the next line takes the smallest subnormal one. Neither may be
  // rounded to zero or refused as out of range.
  EXPECT_EQ(parse("2.2250738585072014e-308")->as_double(), 2.2250738585072014e-308);
  EXPECT_EQ(parse("4.9e-324")->as_double(), 4.9e-324);
  // Too small for a double is zero, not an error.
  EXPECT_EQ(parse("1e-400")->as_double(), 0.0);
  EXPECT_TRUE(std::signbit(parse("-1e-400")->as_double()));
  // A huge exponent on a zero mantissa is still zero, whereas 1e400 in the table above is out of
  // range.
  EXPECT_EQ(parse("0e999999")->as_double(), 0.0);
}

TEST(Parse, StringsResolveEscapesAndKeepRawUtf8) {
  // Two literals joined at compile time: the raw one hands the reader escapes to resolve, the
  // second supplies the actual bytes C3 A9 and the closing quote.
  const auto result = parse(R"("a\"b\\c\/\b\f\n\r\t\u00e9\ud83d\ude00\u0000)" "\xC3\xA9\"");
  ASSERT_TRUE(result.ok()) << result.error();
  // The 17 bytes are 11 single-byte characters, 2 for U+00E9 and 4 for U+1F600, which the pair
  // d83d de00 encodes. The zero byte is added separately, and the text after it proves that it
  // does not end the string.
  EXPECT_EQ(result->as_string(), std::string("a\"b\\c/\b\f\n\r\t\xC3\xA9\xF0\x9F\x98\x80", 17) +
                                     std::string(1, '\0') + "\xC3\xA9");
}

TEST(Parse, LongStringsKeepEveryByteAroundEscapesAndMultiByteCharacters) {
  // Runs of 37 plain bytes stand before, between and after the escape and the two-byte character,
  // so a run dropped or copied twice at an interruption changes the result.
  const std::string plain(37, 'p');
  const auto result = parse("\"" + plain + "\\n" + plain + "\xC3\xA9" + plain + "\"");
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(result->as_string(), plain + "\n" + plain + "\xC3\xA9" + plain);
}

TEST(Parse, ObjectsAreOrderedByKeyBytesAndTheLastDuplicateWins) {
  // Keys compare as unsigned bytes: B (0x42) precedes a (0x61), a precedes its extension aa, and
  // the key starting with C3 comes last. Of the two a members the later value, 4, stays.
  const auto result = parse(R"({"b":1,"a":2,"B":3,"a":4,"\u00e9":5,"aa":6})");
  ASSERT_TRUE(result.ok()) << result.error();
  EXPECT_EQ(write_compact(*result), "{\"B\":3,\"a\":4,\"aa\":6,\"b\":1,\"\xC3\xA9\":5}");
}

// nested(3) gives `[[[]]]`; the innermost list is empty, so the depth is exactly the number of
// opening brackets.
std::string nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

TEST(Parse, ReadsAtMost127Levels) {
  ASSERT_TRUE(parse(nested(127)).ok());
  // Column 128 is the first bracket past the limit, so the refusal comes on opening that level,
  // before any closing bracket is read.
  const auto refused = parse(nested(128));
  ASSERT_FALSE(refused.ok());
  EXPECT_EQ(refused.error(), "recursion limit exceeded at line 1 column 128");
  // 64 lists, one object and 63 lists make 128 levels. Without counting the object there would be
  // 127, which is accepted, so this shows that objects use up a level too.
  const auto objects = parse(std::string(64, '[') + "{\"a\":" + nested(63) + "}" + std::string(64, ']'));
  ASSERT_FALSE(objects.ok());
  // Compares just the 24 characters of the message and leaves the position open.
  EXPECT_EQ(objects.error().substr(0, 24), "recursion limit exceeded");
}

}  // namespace
}  // namespace zorv::json
