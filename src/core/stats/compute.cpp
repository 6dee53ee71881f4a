#include "core/stats/compute.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/stats/ancients.hpp"
#include "core/stats/cards.hpp"
#include "core/stats/deaths.hpp"
#include "core/stats/ordering.hpp"
#include "core/stats/relics.hpp"
#include "core/stats/resources.hpp"
#include "core/stats/results.hpp"
#include "core/stats/run_view.hpp"

namespace zorv::stats {
namespace {

// Counts of at most 2^32 - 1 runs, as the answer's fields are 32 bits wide.
std::uint32_t count_of(std::size_t n) { return static_cast<std::uint32_t>(n); }

void count_streaks(std::span<const cache::RunSummary> summaries, StatsSummary& out) {
  std::vector<const cache::RunSummary*> newest_first;
  newest_first.reserve(summaries.size());
  for (const cache::RunSummary& summary : summaries) newest_first.push_back(&summary);
  order_newest_first(newest_first);

  bool current_open = true;
  std::uint32_t running = 0;
  for (const cache::RunSummary* summary : newest_first) {
    const bool won = summary->result == runfile::RunResult::Win;
    if (current_open) {
      if (won)
        ++out.current_win_streak;
      else
        current_open = false;
    }
    running = won ? running + 1 : 0;
    out.best_win_streak = std::max(out.best_win_streak, running);
  }
}

// Pass 1: everything the summaries alone tell.
void summarize(std::span<const cache::RunSummary> summaries, StatsSummary& out) {
  ResultTallies results;
  DeathTallies deaths;
  std::uint64_t run_time_sum = 0;
  for (const cache::RunSummary& summary : summaries) {
    switch (summary.result) {
      case runfile::RunResult::Win:
        ++out.total_wins;
        break;
      case runfile::RunResult::Loss:
        ++out.total_losses;
        break;
      case runfile::RunResult::Abandon:
        ++out.total_abandons;
        break;
    }
    run_time_sum += summary.run_time;
    out.max_ascension = std::max(out.max_ascension, summary.ascension);
    results.count(summary);
    deaths.count_end(summary);
  }

  const std::uint64_t n = summaries.size();
  out.total_runs = count_of(summaries.size());
  if (n != 0) {
    out.winrate = static_cast<double>(out.total_wins) / static_cast<double>(n) * 100.0;
    out.avg_run_time_ms = run_time_sum / n;
  }
  out.most_played_character = results.most_played_character();
  count_streaks(summaries, out);

  results.build(out);
  deaths.build_deaths(out);
}

// Pass 2: each run file walked once, act by act and point by point, every per-point
// statistic taken in that one walk.
void walk_runs(std::span<const runfile::RunFile* const> runs, std::optional<std::uint64_t> steam_number,
               StatsSummary& out) {
  CardTallies cards;
  AncientTallies ancients;
  RelicPotionTallies relics;
  DeathTallies damage;
  ResourceTallies resources;
  for (const runfile::RunFile* run : runs) {
    const RunView view = view_run(*run, steam_number);
    if (view.player != nullptr) {
      cards.count_deck(view);
      relics.count_relics(view);
    }
    for (std::size_t a = 0; a < run->map_point_history.size(); ++a) {
      const auto act_index = static_cast<std::uint32_t>(a);
      resources.start_act();
      for (const runfile::MapPoint& point : run->map_point_history[a]) {
        const runfile::PlayerStats* entry = configured_entry(point, view);
        ancients.count_node(view, act_index, point, entry);
        if (entry == nullptr) continue;
        cards.count_choices(view, point, *entry);
        damage.count_damage(point, *entry);
        relics.count_potions(*entry);
        resources.add_point(*entry);
      }
      resources.end_act(act_index, view.result);
    }
    resources.add_duration(view);
  }

  cards.build(out);
  relics.build_relics(out);
  ancients.build_stats(out);
  ancients.rate(out);
  ancients.build_acts(out);
  relics.build_potions(out);
  damage.build_damage(out);
  resources.build(out);
}

}  // namespace

StatsSummary compute_statistics(std::span<const cache::RunSummary> summaries,
                                std::span<const runfile::RunFile* const> runs, std::string_view steam_id) {
  StatsSummary out;
  summarize(summaries, out);
  walk_runs(runs, cache::parse_decimal_u64(steam_id), out);
  return out;
}

}  // namespace zorv::stats
