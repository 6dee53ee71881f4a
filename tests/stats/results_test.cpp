/*
 * Checks how run summaries become statistics rows and how a Unix timestamp becomes day, ISO week
 * and month labels. The tally tests build summaries with run() and pass them to tally(), which
 * counts them into one ResultTallies and then builds a StatsSummary, whose rows are compared with
 * their order. The label tests call period_labels directly at the edges of its range, while the
 * period tests expect the same labels by way of a summary's timestamp. The last test counts by
 * hand, because most_played_character is asked of the tallies and not of the built summary.
 */
#include "core/stats/results.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace zorv::stats {
namespace {

using runfile::RunResult;

// The default timestamp 0 is a real date, 1970-01-01, so tests that leave it out still produce
// period rows; they just do not compare them.
cache::RunSummary run(std::string character, std::int32_t ascension, RunResult result, std::uint64_t timestamp = 0) {
  cache::RunSummary summary;
  summary.character = std::move(character);
  summary.ascension = ascension;
  summary.result = result;
  summary.timestamp = timestamp;
  return summary;
}

// Counting comes first and build() once at the end, into a summary owned here. A fresh
// ResultTallies for each call keeps one test's counts out of the next.
StatsSummary tally(const std::vector<cache::RunSummary>& runs) {
  ResultTallies tallies;
  for (const cache::RunSummary& summary : runs) tallies.count(summary);
  StatsSummary out;
  tallies.build(out);
  return out;
}

struct LabelCase {
  std::int64_t seconds;
  const char* day;
  const char* week;
  const char* month;
};

// An ISO week belongs to the year that holds its Thursday, so the week label can name another year
// than the day label. 2024-12-31 is a Tuesday whose Thursday is 2025-01-02, hence 2025-W01;
// 2021-01-03 closes the week of Thursday 2020-12-31, hence 2020-W53.
TEST(PeriodLabels, UtcDateIsoWeekAndMonth) {
  // Years are padded to four digits, a minus sign goes in front of the padding, and longer years
  // are written in full. Before the epoch the day number must round down: -1 / 86400 truncates to
  // day 0, which would be 1970-01-01, while rounding down gives day -1. The last day of the range
  // has a week year, 262143, that no day label can reach.
  const LabelCase cases[] = {
      {1'735'689'599, "2024-12-31", "2025-W01", "2024-12"},  // last second of a year whose last days are week 1
      {1'735'689'600, "2025-01-01", "2025-W01", "2025-01"},
      {1'609'632'000, "2021-01-03", "2020-W53", "2021-01"},  // a January Sunday in the previous ISO year
      {0, "1970-01-01", "1970-W01", "1970-01"},
      {86'399, "1970-01-01", "1970-W01", "1970-01"},
      {86'400, "1970-01-02", "1970-W01", "1970-01"},
      {-1, "1969-12-31", "1970-W01", "1969-12"},  // floor division: the second before the epoch
      {-86'400, "1969-12-31", "1970-W01", "1969-12"},
      {-86'401, "1969-12-30", "1970-W01", "1969-12"},
      {-2'208'988'800, "1900-01-01", "1900-W01", "1900-01"},      // 1900 is no leap year
      {951'782'400, "2000-02-29", "2000-W09", "2000-02"},         // 2000 is one
      {-62'167'219'200, "0000-01-01", "-0001-W52", "0000-01"},    // year zero, a Saturday
      {-62'198'755'200, "-0001-01-01", "-0002-W53", "-0001-01"},  // a Friday, in the last week of -0002
      {253'402'300'800, "10000-01-01", "9999-W52", "10000-01"},
      {8'210'266'876'799, "262142-12-31", "262143-W01", "262142-12"},      // last second of the range
      {-8'334'601'228'800, "-262143-01-01", "-262143-W01", "-262143-01"},  // first second of the range
  };
  for (const LabelCase& c : cases) {
    SCOPED_TRACE(c.seconds);
    const std::optional<PeriodLabels> labels = period_labels(c.seconds);
    // Fatal on purpose: the next lines dereference the optional, which is undefined when it is
    // empty.
    ASSERT_TRUE(labels.has_value());
    EXPECT_EQ(labels->day, c.day);
    EXPECT_EQ(labels->week, c.week);
    EXPECT_EQ(labels->month, c.month);
  }
}

// The first two values lie one second beyond the last and first seconds accepted above. The two
// extremes of the type must also come back empty instead of wrapping into some plausible date.
TEST(PeriodLabels, NoLabelsOutsideTheYearRange) {
  // The explicit type gives every element of the braced list one type, which the loop needs to
  // deduce it, whatever type the platform gives such large literals.
  for (const std::int64_t seconds :
       {std::int64_t{8'210'266'876'800}, std::int64_t{-8'334'601'228'801}, std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::int64_t>::min()}) {
    SCOPED_TRACE(seconds);
    EXPECT_FALSE(period_labels(seconds).has_value());
  }
}

TEST(ResultTallies, CharacterRowsCountEveryResult) {
  const StatsSummary out = tally({
      run("CHARACTER.A", 0, RunResult::Win),
      run("CHARACTER.A", 0, RunResult::Loss),
      run("CHARACTER.A", 0, RunResult::Abandon),
      run("CHARACTER.B", 0, RunResult::Win),
      run("", 0, RunResult::Loss),
      run("", 0, RunResult::Loss),
  });
  // The rows are indexed below, so a wrong count has to stop the test here.
  ASSERT_EQ(out.by_character.size(), 3u);
  // The figures are runs, wins, losses, abandoned runs and the win rate. Abandoned runs count in
  // the divisor: one win in three runs. The literal is what 1.0 / 3 * 100 gives in doubles; 100.0
  // / 3 would end in a different last digit. Rows come with the most played first, here 3, 2 and 1
  // runs.
  EXPECT_EQ(out.by_character[0], (CharacterStatRow{"CHARACTER.A", 3, 1, 1, 1, 33.33333333333333}));
  EXPECT_EQ(out.by_character[1], (CharacterStatRow{"", 2, 0, 2, 0, 0.0}));
  EXPECT_EQ(out.by_character[2], (CharacterStatRow{"CHARACTER.B", 1, 1, 0, 0, 100.0}));
}

TEST(ResultTallies, AscensionRowsBySignedLevel) {
  const StatsSummary out = tally({
      run("CHARACTER.A", 10, RunResult::Win),
      run("CHARACTER.A", 0, RunResult::Abandon),
      run("CHARACTER.B", 0, RunResult::Abandon),
      run("CHARACTER.A", -1, RunResult::Win),
      run("CHARACTER.A", -1, RunResult::Loss),
      run("CHARACTER.A", -1, RunResult::Loss),
  });
  // Levels ascend as signed numbers, so -1 stands before 0; as an unsigned key it would land after
  // 10. Level 0 adds up one run of each character, and level -1 has one win in three.
  EXPECT_EQ(out.by_ascension, (std::vector<AscensionStatRow>{
                                  {-1, 3, 1, 33.33333333333333},
                                  {0, 2, 0, 0.0},
                                  {10, 1, 1, 100.0},
                              }));
  // The same runs split by character: the level 0 row above falls apart into one run for A and one
  // for B. Levels ascend within each character.
  EXPECT_EQ(out.by_character_ascension, (std::vector<CharacterAscensionStatRow>{
                                            {"CHARACTER.A", -1, 3, 1, 33.33333333333333},
                                            {"CHARACTER.A", 0, 1, 0, 0.0},
                                            {"CHARACTER.A", 10, 1, 1, 100.0},
                                            {"CHARACTER.B", 0, 1, 0, 0.0},
                                        }));
}

TEST(ResultTallies, EmptyCharacterIsAKeyLikeAnyOther) {
  const StatsSummary out = tally({run("", 3, RunResult::Win)});
  EXPECT_EQ(out.by_character, (std::vector<CharacterStatRow>{{"", 1, 1, 0, 0, 100.0}}));
  EXPECT_EQ(out.by_character_ascension, (std::vector<CharacterAscensionStatRow>{{"", 3, 1, 1, 100.0}}));
}

// The runs are given out of date order, so the expected order can only come from sorting.
TEST(ResultTallies, PeriodRowsOldestFirst) {
  const StatsSummary out = tally({
      run("CHARACTER.A", 0, RunResult::Loss, 1'735'689'600),     // 2025-01-01
      run("CHARACTER.A", 0, RunResult::Win, 1'735'689'599),      // 2024-12-31, same ISO week
      run("CHARACTER.A", 0, RunResult::Abandon, 1'735'689'601),  // 2025-01-01
      run("CHARACTER.A", 0, RunResult::Win, 1'609'632'000),      // 2021-01-03, week 2020-W53
      // Read as a signed key this is one second before the epoch.
      run("CHARACTER.A", 0, RunResult::Loss, std::numeric_limits<std::uint64_t>::max()),
  });
  EXPECT_EQ(out.by_day, (std::vector<PeriodStatRow>{
                            {"1969-12-31", 1, 0, 1, 0},
                            {"2021-01-03", 1, 1, 0, 0},
                            {"2024-12-31", 1, 1, 0, 0},
                            {"2025-01-01", 2, 0, 1, 1},
                        }));
  // The run of 2024-12-31 and both runs of 2025-01-01 share one week, giving 3 runs with one of
  // each result, though they fall in two days and two months.
  EXPECT_EQ(out.by_week, (std::vector<PeriodStatRow>{
                             {"1970-W01", 1, 0, 1, 0},
                             {"2020-W53", 1, 1, 0, 0},
                             {"2025-W01", 3, 1, 1, 1},
                         }));
  EXPECT_EQ(out.by_month, (std::vector<PeriodStatRow>{
                              {"1969-12", 1, 0, 1, 0},
                              {"2021-01", 1, 1, 0, 0},
                              {"2024-12", 1, 1, 0, 0},
                              {"2025-01", 2, 0, 1, 1},
                          }));
}

// The second timestamp still fits a signed 64-bit number, so it stays positive, but it lies far
// beyond 8'210'266'876'799, the last second that has labels. That run counts for its character and
// level, and only the run at 0 shows up in the periods.
TEST(ResultTallies, RunWithoutCalendarDateCountsOnlyOutsideThePeriods) {
  const StatsSummary out = tally({
      run("CHARACTER.A", 0, RunResult::Win, 0),
      run("CHARACTER.A", 0, RunResult::Win, 9'000'000'000'000'000'000ULL),
  });
  EXPECT_EQ(out.by_character, (std::vector<CharacterStatRow>{{"CHARACTER.A", 2, 2, 0, 0, 100.0}}));
  EXPECT_EQ(out.by_ascension, (std::vector<AscensionStatRow>{{0, 2, 2, 100.0}}));
  EXPECT_EQ(out.by_day, (std::vector<PeriodStatRow>{{"1970-01-01", 1, 1, 0, 0}}));
  EXPECT_EQ(out.by_week, (std::vector<PeriodStatRow>{{"1970-W01", 1, 1, 0, 0}}));
  EXPECT_EQ(out.by_month, (std::vector<PeriodStatRow>{{"1970-01", 1, 1, 0, 0}}));
}

TEST(ResultTallies, MostPlayedCharacter) {
  EXPECT_EQ(ResultTallies().most_played_character(), "");

  // B is played three times, A twice and C once.
  ResultTallies clear_leader;
  for (const char* character :
       {"CHARACTER.B", "CHARACTER.A", "CHARACTER.B", "CHARACTER.C", "CHARACTER.A", "CHARACTER.B"}) {
    clear_leader.count(run(character, 0, RunResult::Loss));
  }
  EXPECT_EQ(clear_leader.most_played_character(), "CHARACTER.B");

  ResultTallies tied;
  for (int i = 0; i < 5; ++i) {
    tied.count(run("CHARACTER.A", 0, RunResult::Win));
    tied.count(run("CHARACTER.B", 0, RunResult::Win));
  }
  tied.count(run("CHARACTER.C", 0, RunResult::Win));
  // A and B both have five runs. Which of them wins the tie is left open; the check only demands
  // that it is one of the leaders and not C, with its single run.
  const std::string tied_leader = tied.most_played_character();
  EXPECT_TRUE(tied_leader == "CHARACTER.A" || tied_leader == "CHARACTER.B") << tied_leader;
}

}  // namespace
}  // namespace zorv::stats
