#include "core/stats/results.hpp"

#include <utility>
#include <vector>

#include "core/stats/ordering.hpp"
#include "core/stats/run_view.hpp"

namespace zorv::stats {
namespace {

constexpr std::int64_t kSecondsPerDay = 86'400;
constexpr std::int64_t kMinYear = -262'143;
constexpr std::int64_t kMaxYear = 262'142;

struct CivilDate {
  std::int64_t year;
  unsigned month;  // 1..12
  unsigned day;    // 1..31
};

// Both directions of the proleptic Gregorian calendar in 400-year eras of 146,097 days,
// with years starting on March 1 so that the leap day ends the year. Day 0 is 1970-01-01.
// 64-bit throughout: a run key can be any 64-bit value and the range check comes after.
std::int64_t floor_div(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

CivilDate civil_from_days(std::int64_t days) {
  const std::int64_t z = days + 719'468;
  const std::int64_t era = floor_div(z, 146'097);
  const std::int64_t doe = z - era * 146'097;                                         // 0..146096
  const std::int64_t yoe = (doe - doe / 1'460 + doe / 36'524 - doe / 146'096) / 365;  // 0..399
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);                   // 0..365
  const std::int64_t mp = (5 * doy + 2) / 153;                                        // 0..11, March first
  const auto day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const auto month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  const std::int64_t year = yoe + era * 400 + (month <= 2 ? 1 : 0);
  return {year, month, day};
}

std::int64_t days_from_civil(std::int64_t year, unsigned month, unsigned day) {
  const std::int64_t y = year - (month <= 2 ? 1 : 0);
  const std::int64_t era = floor_div(y, 400);
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = month > 2 ? month - 3 : month + 9;
  const std::int64_t doy = (153 * mp + 2) / 5 + day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146'097 + doe - 719'468;
}

// Decimal, zero-padded to `width` digits; a negative value keeps its sign in front of the
// padded digits ("-0044").
std::string padded(std::int64_t value, std::size_t width) {
  const bool negative = value < 0;
  // The magnitude of any year or day count here is far below the 64-bit limit.
  std::string digits = std::to_string(negative ? -value : value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return negative ? "-" + digits : digits;
}

void add_result(std::uint32_t& wins, std::uint32_t& losses, std::uint32_t& abandons, runfile::RunResult result) {
  switch (result) {
    case runfile::RunResult::Win:
      ++wins;
      break;
    case runfile::RunResult::Loss:
      ++losses;
      break;
    case runfile::RunResult::Abandon:
      ++abandons;
      break;
  }
}

// The calendar labels of a UTC day number; none outside the years -262,143 to 262,142.
std::optional<PeriodLabels> labels_of_day(std::int64_t days) {
  const CivilDate date = civil_from_days(days);
  if (date.year < kMinYear || date.year > kMaxYear) return std::nullopt;

  // An ISO week belongs to the year of its Thursday; day 0 was a Thursday, so Monday-based
  // weekday numbers (Monday 0) are (days + 3) mod 7.
  const std::int64_t weekday = days + 3 - floor_div(days + 3, 7) * 7;
  const std::int64_t thursday = days - weekday + 3;
  const std::int64_t iso_year = civil_from_days(thursday).year;
  const std::int64_t week = (thursday - days_from_civil(iso_year, 1, 1)) / 7 + 1;

  PeriodLabels labels;
  labels.month = padded(date.year, 4) + "-" + padded(date.month, 2);
  labels.day = labels.month + "-" + padded(date.day, 2);
  labels.week = padded(iso_year, 4) + "-W" + padded(week, 2);
  return labels;
}

template <class Counts>
std::vector<PeriodStatRow> period_rows(const OrderedTally<Counts, std::string_view>& tally) {
  std::vector<PeriodStatRow> rows;
  rows.reserve(tally.size());
  for (const auto* entry : tally.walk_order()) {
    const Counts& c = entry->value;
    rows.push_back({std::string(std::get<0>(entry->key)), c.total, c.wins, c.losses, c.abandons});
  }
  order(rows);
  return rows;
}

}  // namespace

std::optional<PeriodLabels> period_labels(std::int64_t seconds) {
  return labels_of_day(floor_div(seconds, kSecondsPerDay));
}

void ResultTallies::count(const cache::RunSummary& summary) {
  const bool won = summary.result == runfile::RunResult::Win;
  const std::string_view character = summary.character;

  Counts& by_character = characters_[{character}];
  ++by_character.total;
  add_result(by_character.wins, by_character.losses, by_character.abandons, summary.result);

  Counts& ascension = ascensions_[{summary.ascension}];
  ++ascension.total;
  if (won) ++ascension.wins;

  Counts& both = character_ascensions_[{character, summary.ascension}];
  ++both.total;
  if (won) ++both.wins;

  // The run key is a signed count of seconds; a key beyond 2^63 reads as negative. Whether
  // the day has a calendar date is settled once per day, when the rows are built.
  Counts& day = days_[{floor_div(static_cast<std::int64_t>(summary.timestamp), kSecondsPerDay)}];
  ++day.total;
  add_result(day.wins, day.losses, day.abandons, summary.result);
}

void ResultTallies::merge(const ResultTallies& later) {
  characters_.merge(later.characters_, add_into);
  ascensions_.merge(later.ascensions_, add_into);
  character_ascensions_.merge(later.character_ascensions_, add_into);
  days_.merge(later.days_, add_into);
}

std::string ResultTallies::most_played_character() const {
  const std::string_view* best = nullptr;
  std::uint32_t best_total = 0;
  for (const auto* entry : characters_.walk_order()) {
    if (best == nullptr || entry->value.total >= best_total) {
      best = &std::get<0>(entry->key);
      best_total = entry->value.total;
    }
  }
  return best != nullptr ? std::string(*best) : std::string();
}

void ResultTallies::build(StatsSummary& out) {
  out.by_character.reserve(characters_.size());
  for (const auto* entry : characters_.walk_order()) {
    const Counts& c = entry->value;
    out.by_character.push_back(
        {std::string(std::get<0>(entry->key)), c.total, c.wins, c.losses, c.abandons, percent(c.wins, c.total)});
  }
  order(out.by_character);

  out.by_ascension.reserve(ascensions_.size());
  for (const auto* entry : ascensions_.walk_order()) {
    const Counts& c = entry->value;
    out.by_ascension.push_back({std::get<0>(entry->key), c.total, c.wins, percent(c.wins, c.total)});
  }
  order(out.by_ascension);

  out.by_character_ascension.reserve(character_ascensions_.size());
  for (const auto* entry : character_ascensions_.walk_order()) {
    const auto& [character, ascension] = entry->key;
    const Counts& c = entry->value;
    out.by_character_ascension.push_back(
        {std::string(character), ascension, c.total, c.wins, percent(c.wins, c.total)});
  }
  order(out.by_character_ascension);

  // Days in the order first met give each week and month in the order first met too.
  OrderedTally<Counts, std::string_view> days;
  OrderedTally<Counts, std::string_view> weeks;
  OrderedTally<Counts, std::string_view> months;
  for (const auto& entry : days_) {
    const std::optional<PeriodLabels> labels = labels_of_day(std::get<0>(entry.key));
    if (!labels) continue;
    days[{labels->day}] += entry.value;
    weeks[{labels->week}] += entry.value;
    months[{labels->month}] += entry.value;
  }
  out.by_day = period_rows(days);
  out.by_month = period_rows(months);
  out.by_week = period_rows(weeks);
}

}  // namespace zorv::stats
