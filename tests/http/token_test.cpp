/*
 * Checks that generated tokens are fresh lowercase hex and that a presented token matches only
 * when it is identical.
 */
#include "platform/http/token.hpp"

#include <gtest/gtest.h>

namespace zorv::http {
namespace {

TEST(Token, IsSixtyFourLowercaseHexDigitsAndFreshEachTime) {
  auto a = make_token();
  auto b = make_token();
  ASSERT_TRUE(a.ok()) << a.error();
  ASSERT_TRUE(b.ok()) << b.error();
  // Each byte becomes two hex digits, so 32 bytes give 64.
  EXPECT_EQ(a->size(), 2 * kTokenBytes);
  EXPECT_EQ(a->find_first_not_of("0123456789abcdef"), std::string::npos) << *a;
  EXPECT_NE(*a, *b);
}

TEST(Token, MatchesOnlyTheExactToken) {
  const std::string expected = "0123456789abcdef";
  // The last entry passes its length, 17, explicitly; without it the string would end at the NUL
  // and equal the expected token.
  struct Case {
    std::string presented;
    bool match;
  } cases[] = {
      {expected, true},
      {"0123456789abcdeF", false},
      {"0123456789abcde", false},          // prefix
      {"0123456789abcdef0", false},        // extension
      {"", false},
      {"1123456789abcdef", false},
      {std::string("0123456789abcdef\0", 17), false},
  };
  for (const auto& c : cases) EXPECT_EQ(token_matches(expected, c.presented), c.match) << c.presented;
  // A server without a token must not accept the empty string.
  EXPECT_FALSE(token_matches("", ""));
}

}  // namespace
}  // namespace zorv::http
