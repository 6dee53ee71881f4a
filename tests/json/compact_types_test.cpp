// The compact member types of the run records: atoms (one pool entry per text, from any
// thread), one-pointer lists (read and written exactly like std::vector) and packed
// values (written as the tree they stand for, failing as reading that tree fails).
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "core/json/atom.hpp"
#include "core/json/list.hpp"
#include "core/json/packed_value.hpp"
#include "core/json/record.hpp"

namespace zorv::json {
namespace {

TEST(Atom, EqualTextsShareOneEntryAcrossThreads) {
  // Eight threads intern the same 500 texts in different orders; every thread must end
  // up with the very same entries.
  constexpr int kTexts = 500;
  std::vector<std::vector<const char*>> seen(8, std::vector<const char*>(kTexts));
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &seen] {
      for (int i = 0; i < kTexts; ++i) {
        const int n = (i * 7 + t * 31) % kTexts;
        seen[t][n] = Atom("CARD.SHARED_" + std::to_string(n)).data();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  std::set<const char*> distinct;
  for (int i = 0; i < kTexts; ++i) {
    for (int t = 1; t < 8; ++t) EXPECT_EQ(seen[t][i], seen[0][i]) << i;
    distinct.insert(seen[0][i]);
    EXPECT_EQ(std::string_view(seen[0][i]), "CARD.SHARED_" + std::to_string(i));
  }
  EXPECT_EQ(distinct.size(), static_cast<std::size_t>(kTexts));
}

TEST(Atom, ReadsLikeTheStringItHolds) {
  const Atom strike("CARD.STRIKE");
  const std::string copy = strike;  // through const std::string&
  const std::string_view view = strike;
  EXPECT_EQ(copy, "CARD.STRIKE");
  EXPECT_EQ(view, "CARD.STRIKE");
  EXPECT_EQ(strike, Atom(std::string("CARD.") + "STRIKE"));
  EXPECT_EQ(strike, "CARD.STRIKE");
  EXPECT_EQ(strike, std::string("CARD.STRIKE"));
  EXPECT_NE(strike, "CARD.STRIKE ");
  EXPECT_LT(Atom("A"), Atom("B"));
  EXPECT_LT(Atom("CARD.A"), std::string_view("CARD.B"));
  EXPECT_EQ("X." + Atom("Y"), "X.Y");
  // The empty text and a default atom are one entry; texts with NUL bytes are kept whole.
  EXPECT_EQ(Atom(), Atom(""));
  EXPECT_TRUE(Atom().empty());
  EXPECT_EQ(Atom(std::string_view("a\0b", 3)).size(), 3u);
  EXPECT_NE(Atom(std::string_view("a\0b", 3)), Atom("a"));
}

TEST(List, OnePointerThatBehavesLikeAVector) {
  static_assert(sizeof(List<std::string>) == sizeof(void*));
  List<std::string> list;
  EXPECT_TRUE(list.empty());
  EXPECT_EQ(list.begin(), list.end());
  list.push_back("a");
  list.push_back(list.front());  // an element of the list itself
  list.emplace_back(3, 'c');
  EXPECT_EQ(list, (List<std::string>{"a", "a", "ccc"}));
  List<std::string> copy = list;
  list.resize(1);
  EXPECT_EQ(list, (List<std::string>{"a"}));
  EXPECT_EQ(copy.size(), 3u);
  List<std::string> moved = std::move(copy);
  EXPECT_TRUE(copy.empty());  // NOLINT: a moved-from list is empty
  EXPECT_EQ(moved.back(), "ccc");
  moved = std::vector<std::string>{"x"};
  EXPECT_EQ(moved.at(0), "x");
  EXPECT_THROW((void)moved.at(1), std::out_of_range);
  moved.clear();
  EXPECT_TRUE(moved.empty());
}

TEST(List, ReadsAndFailsExactlyAsAVectorDoes) {
  const char* inputs[] = {"[]", " [ 1 , 2 ,3 ] ", "[1,]", "[1 2]", "[", "[\"x\"]", "{}", "null", "[4294967296]", "[1]x"};
  for (const char* text : inputs) {
    SCOPED_TRACE(text);
    const auto as_vector = read<std::vector<std::uint32_t>>(text);
    const auto as_list = read<List<std::uint32_t>>(text);
    ASSERT_EQ(as_list.ok(), as_vector.ok());
    if (!as_list.ok()) {
      EXPECT_EQ(as_list.error(), as_vector.error());
      continue;
    }
    EXPECT_EQ(write_compact(*as_list), write_compact(*as_vector));
    EXPECT_TRUE(std::equal(as_list->begin(), as_list->end(), as_vector->begin(), as_vector->end()));
  }
}

TEST(PackedValue, WritesTheTreeItStandsFor) {
  const char* inputs[] = {
      R"({"b":1,"a":2,"a":3})",      R"([1.50, -0, 1e2, "\u00e9\n", true, null, {}])",
      R"({"z":{"y":[],"x":{}},"a":0})", R"("plain")", R"(18446744073709551615)", "null",
  };
  for (const char* text : inputs) {
    SCOPED_TRACE(text);
    const auto tree = parse(text);
    const auto packed = read<PackedValue>(text);
    ASSERT_TRUE(tree.ok() && packed.ok());
    EXPECT_EQ(write_compact(*packed), write_compact(*tree));
    EXPECT_EQ(packed->value(), *tree);
    // Read again (now from the reading thread's memory of it): the same value.
    EXPECT_EQ(*read<PackedValue>(text), *packed);
  }
  EXPECT_EQ(write_compact(PackedValue()), "null");
}

TEST(PackedValue, BytesSeenBeforeStillFailWhereTheTreeWould) {
  // The same bytes read fine at one depth and exceed the nesting limit further down; a
  // number too large for a double fails in a packed value as in a tree.
  const std::string deep(126, '[');
  const std::string inner = deep + std::string(126, ']');
  ASSERT_TRUE(read<PackedValue>(inner).ok());
  const auto nested = read<std::vector<std::vector<PackedValue>>>("[[" + inner + "]]");
  const auto tree = parse("[[" + inner + "]]");
  ASSERT_FALSE(tree.ok());
  ASSERT_FALSE(nested.ok());
  EXPECT_EQ(nested.error(), tree.error());

  for (const char* text : {"[1e999]", "[1,2", "{\"a\":1,}", "[\"\\x\"]"}) {
    SCOPED_TRACE(text);
    const auto packed = read<PackedValue>(text);
    ASSERT_FALSE(packed.ok());
    EXPECT_EQ(packed.error(), parse(text).error());
  }
}

}  // namespace
}  // namespace zorv::json
