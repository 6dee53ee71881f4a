// The run filter: reading the frontend's "filter" argument in both forms, the rejections
// the dispatcher passes on, and which runs each test lets through.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/cache/stats_filter.hpp"
#include "core/json/json.hpp"

namespace zorv::cache {
namespace {

using runfile::RunResult;

// EXPECT rather than ASSERT, since a fatal assertion can only stand in a function returning void.
// Text that does not parse is recorded as a failure and the caller goes on with a default value.
json::Value value_of(const char* text) {
  auto value = json::parse(text);
  EXPECT_TRUE(value.ok()) << text;
  return value.ok() ? *value : json::Value{};
}

// Three outcomes come back through the nested type: an error for a rejected argument, an empty
// optional for an absent one, and a filter for anything given, even an empty form.
Result<std::optional<StatsFilter>> read(const char* text) {
  const json::Value value = value_of(text);
  return read_stats_filter(&value);
}

TEST(StatsFilterReading, NoValueNullAndEmptyFormsMeanTheDefault) {
  // A null pointer stands for an argument that was not passed, JSON null for one passed as null;
  // both must end as an empty optional.
  auto absent = read_stats_filter(nullptr);
  ASSERT_TRUE(absent.ok());
  EXPECT_FALSE(absent->has_value());
  auto null = read("null");
  ASSERT_TRUE(null.ok());
  EXPECT_FALSE(null->has_value());
  // Unlike null, these forms yield a filter, one equal to the default. Unknown keys are ignored
  // whatever they hold, here a nested list and a null.
  for (const char* text : {"{}", "[]", R"({"unknown": [1, {"x": 2}], "cache": null})"}) {
    auto filter = read(text);
    ASSERT_TRUE(filter.ok()) << text << ": " << filter.error();
    ASSERT_TRUE(filter->has_value()) << text;
    EXPECT_EQ(**filter, StatsFilter{}) << text;
  }
}

TEST(StatsFilterReading, ObjectAndArrayFormsFillTheSameMembers) {
  StatsFilter full;
  full.characters = {"CHARACTER.SILENT"};
  full.ascension_min = -1;
  full.ascension_max = 10;
  full.game_mode = {"custom", "daily"};
  full.player_count = "solo";
  full.results = {"win"};
  full.date_from = 1700000000;
  // The largest value a u64 holds, 2^64 - 1: reading it through a double or a signed integer would
  // not bring it back unchanged.
  full.date_to = 18446744073709551615u;
  full.last_act = "ACT.TWO";
  full.build_versions = {"v0.9.3"};

  // The keys stand in the reverse of the array form's order, so a reader that went by position
  // would fail here.
  auto object = read(R"({"build_versions": ["v0.9.3"], "last_act": "ACT.TWO", "date_to": 18446744073709551615,
      "date_from": 1700000000, "results": ["win"], "player_count": "solo", "game_mode": ["custom", "daily"],
      "ascension_max": 10, "ascension_min": -1, "characters": ["CHARACTER.SILENT"], "extra": true})");
  ASSERT_TRUE(object.ok()) << object.error();
  EXPECT_EQ(**object, full);

  auto array = read(R"([["CHARACTER.SILENT"], -1, 10, ["custom", "daily"], "solo", ["win"], 1700000000,
      18446744073709551615, "ACT.TWO", ["v0.9.3"]])");
  ASSERT_TRUE(array.ok()) << array.error();
  EXPECT_EQ(**array, full);

  // A short array leaves the rest absent; null is absent for the optional members.
  auto short_array = read(R"([["CHARACTER.SILENT"], null, 3])");
  ASSERT_TRUE(short_array.ok()) << short_array.error();
  StatsFilter expected;
  expected.characters = {"CHARACTER.SILENT"};
  // The null keeps its place in the array: it leaves ascension_min absent, and the 3 after it
  // lands in ascension_max.
  expected.ascension_max = 3;
  EXPECT_EQ(**short_array, expected);

  // These members each hold a single value. The list members differ: a null for characters is
  // rejected, as the next test shows.
  auto nulls = read(R"({"ascension_min": null, "player_count": null, "date_from": null, "last_act": null})");
  ASSERT_TRUE(nulls.ok()) << nulls.error();
  EXPECT_EQ(**nulls, StatsFilter{});
}

TEST(StatsFilterReading, RejectionsCarryTheReadersText) {
  struct Case {
    const char* text;
    const char* message;
  };
  // A wrong kind of value and a number out of range are told apart: 2.5 is an invalid type for
  // i32, while 2147483648, one above the i32 maximum, is an invalid value. The array form has ten
  // places, so an eleventh element is an error even when null, though an unknown key in an object
  // is not.
  const Case cases[] = {
      {R"("x")", R"(invalid type: string "x", expected struct StatsFilter)"},
      {"7", "invalid type: integer `7`, expected struct StatsFilter"},
      {"true", "invalid type: boolean `true`, expected struct StatsFilter"},
      {R"({"characters": null})", "invalid type: null, expected a sequence"},
      {R"({"characters": "CHARACTER.SILENT"})", R"(invalid type: string "CHARACTER.SILENT", expected a sequence)"},
      {R"({"characters": [1]})", "invalid type: integer `1`, expected a string"},
      {R"({"ascension_min": 2.5})", "invalid type: floating point `2.5`, expected i32"},
      {R"({"ascension_max": 2147483648})", "invalid value: integer `2147483648`, expected i32"},
      {R"({"date_from": -1})", "invalid value: integer `-1`, expected u64"},
      {R"({"last_act": 3})", "invalid type: integer `3`, expected a string"},
      {"[[], null, null, [], null, [], null, null, null, [], null]",
       "invalid length 11, expected fewer elements in array"},
      {R"([null])", "invalid type: null, expected a sequence"},
  };
  for (const Case& c : cases) {
    auto filter = read(c.text);
    ASSERT_FALSE(filter.ok()) << c.text;
    EXPECT_EQ(filter.error(), c.message) << c.text;
  }
}

RunSummary summary(std::uint64_t key, const char* character, std::int32_t ascension, const char* game_mode,
                   std::uint64_t players, RunResult result, const char* last_act, const char* build) {
  RunSummary s;
  s.timestamp = key;
  s.character = character;
  s.ascension = ascension;
  s.game_mode = game_mode;
  s.player_count = players;
  s.result = result;
  // Derived from the result so that the two members cannot disagree.
  s.win = result == RunResult::Win;
  s.last_act = last_act;
  s.build_id = build;
  return s;
}

// Keys 1..6, named by key in the expectations below.
const std::vector<RunSummary>& runs() {
  // Built once and shared by reference. Run 4 has empty texts and no players, run 5 a negative
  // ascension and a build without the "v", run 6 a lower-case act: the near misses that the exact
  // comparisons must keep apart.
  static const std::vector<RunSummary> list = {
      summary(1, "IRONCLAD", 0, "standard", 1, RunResult::Win, "ACT.ONE", "v0.9.3"),
      summary(2, "SILENT", 5, "custom", 2, RunResult::Loss, "ACT.TWO", "v0.10.1"),
      summary(3, "SILENT", 6, "daily", 3, RunResult::Abandon, "ACT.THREE", "v0.9.3"),
      summary(4, "", 10, "standard", 0, RunResult::Loss, "", ""),
      summary(5, "IRONCLAD", -1, "standard", 1, RunResult::Loss, "ACT.TWO", "0.9.3"),
      summary(6, "DEFECT", 20, "standard", 1, RunResult::Win, "act.two", "v0.9.3"),
  };
  return list;
}

TEST(StatsFilterMatching, EachTestAgainstTheSameRuns) {
  struct Case {
    const char* filter;
    std::vector<std::uint64_t> passing;
  };
  // Values within one list are alternatives, while different members must all hold: IRONCLAD
  // leaves 1 and 5, and loss with build 0.9.3 leaves only 5. Bounds are inclusive, so 5 to 5 finds
  // run 2. An unknown player_count such as "Solo" filters nothing, but an unknown result such as
  // "Win" matches nothing. An empty last_act also filters nothing, whereas an empty build version
  // matches run 4, whose build is empty.
  const Case cases[] = {
      {"{}", {1, 2, 3, 4, 5, 6}},
      {R"({"nothing": 1})", {1, 2, 3, 4, 5, 6}},
      {R"({"characters": ["SILENT", "DEFECT"]})", {2, 3, 6}},
      {R"([["IRONCLAD"]])", {1, 5}},
      {R"({"characters": ["silent"]})", {}},
      {R"({"ascension_min": 5, "ascension_max": 5})", {2}},
      {R"({"ascension_min": 6, "ascension_max": 5})", {}},
      {R"({"ascension_max": 0})", {1, 5}},
      {R"({"ascension_min": -1, "ascension_max": null})", {1, 2, 3, 4, 5, 6}},
      {R"({"game_mode": ["custom"]})", {2}},
      {R"({"game_mode": ["standard", "daily"]})", {1, 3, 4, 5, 6}},
      {R"({"player_count": "solo"})", {1, 5, 6}},
      {R"({"player_count": "multi"})", {2, 3}},
      {R"({"player_count": "duo"})", {1, 2, 3, 4, 5, 6}},
      {R"({"player_count": "Solo"})", {1, 2, 3, 4, 5, 6}},
      {R"({"results": ["win"]})", {1, 6}},
      {R"({"results": ["loss", "abandon"]})", {2, 3, 4, 5}},
      {R"({"results": ["Win"]})", {}},
      {R"({"date_from": 3, "date_to": 3})", {3}},
      {R"({"date_from": 5})", {5, 6}},
      {R"({"date_to": 2})", {1, 2}},
      {R"({"last_act": ""})", {1, 2, 3, 4, 5, 6}},
      {R"({"last_act": "ACT.TWO"})", {2, 5}},
      {R"({"build_versions": ["v0.9.3"]})", {1, 3, 6}},
      {R"({"build_versions": [""]})", {4}},
      {R"({"characters": ["IRONCLAD"], "results": ["loss"], "build_versions": ["0.9.3"]})", {5}},
  };
  for (const Case& c : cases) {
    auto filter = read(c.filter);
    ASSERT_TRUE(filter.ok()) << c.filter << ": " << filter.error();
    // An empty optional would count as the default filter, which lets every run through.
    const StatsFilter applied = filter->value_or(StatsFilter{});
    std::vector<std::uint64_t> passing;
    for (const RunSummary& s : runs()) {
      if (run_passes(applied, s)) passing.push_back(s.timestamp);
    }
    // The order is compared too; it follows runs(), which ascends by key.
    EXPECT_EQ(passing, c.passing) << c.filter;
  }
}

TEST(StatsFilterMatching, FilteredRunsPairsEachRunWithItsSummary) {
  std::vector<CachedRun> cached;
  for (const RunSummary& s : runs()) {
    auto run = std::make_shared<runfile::RunFile>();
    // The seed repeats the key, so a run paired with another run's summary can be recognised
    // below.
    run->seed = "seed-" + std::to_string(s.timestamp);
    cached.push_back({run, s});
  }
  // Wins are runs 1 and 6, which are not neighbours: the second result comes from the last cached
  // entry, so an index into the unfiltered list would pick the wrong run.
  auto filter = read(R"({"results": ["win"]})");
  ASSERT_TRUE(filter.ok());
  const FilteredRuns out = filtered_runs(cached, **filter);
  // Fatal, because the loop and the last check index into both lists.
  ASSERT_EQ(out.runs.size(), 2u);
  ASSERT_EQ(out.summaries.size(), 2u);
  for (std::size_t i = 0; i < out.runs.size(); ++i) {
    EXPECT_EQ(out.runs[i].first, out.summaries[i].timestamp);
    EXPECT_EQ(out.runs[i].second->seed, "seed-" + std::to_string(out.summaries[i].timestamp));
  }
  // Shared, not copied: the cache and the caller see the same immutable run.
  EXPECT_EQ(out.runs[0].second.get(), cached[0].run.get());
}

}  // namespace
}  // namespace zorv::cache
