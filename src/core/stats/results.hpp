#pragma once
// Results by character, by ascension, by both, and by UTC day, ISO week and month, counted
// from the run summaries alone; the character tally also names the most played character.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/cache/run_summary.hpp"
#include "core/stats/keys.hpp"
#include "core/stats/summary.hpp"

namespace zorv::stats {

// "2024-12-31", "2025-W01", "2024-12" for a run key read as signed seconds since the epoch,
// in UTC; none when the day falls outside the years -262,143 to 262,142.
struct PeriodLabels {
  std::string day;
  std::string week;
  std::string month;
};
std::optional<PeriodLabels> period_labels(std::int64_t seconds);

class ResultTallies {
 public:
  void count(const cache::RunSummary& summary);
  // Adds the tallies of runs that come after this share's runs.
  void merge(const ResultTallies& later);
  // The character with the most runs (one of them when several tie); empty with no runs.
  std::string most_played_character() const;
  // by_character, by_ascension, by_character_ascension, by_day, by_month and by_week,
  // each ordered.
  void build(StatsSummary& out);

 private:
  struct Counts {
    std::uint32_t total = 0, wins = 0, losses = 0, abandons = 0;
    Counts& operator+=(const Counts& other) {
      total += other.total;
      wins += other.wins;
      losses += other.losses;
      abandons += other.abandons;
      return *this;
    }
  };
  OrderedTally<Counts, std::string_view> characters_;
  OrderedTally<Counts, std::int32_t> ascensions_;
  OrderedTally<Counts, std::string_view, std::int32_t> character_ascensions_;
  // Kept by UTC day number: a day, its week and its month are found in the same run, so the
  // weeks and months are met in the order of the days that first show them.
  OrderedTally<Counts, std::int64_t> days_;
};

}  // namespace zorv::stats
