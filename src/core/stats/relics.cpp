#include "core/stats/relics.hpp"

#include <tuple>

#include "core/stats/ordering.hpp"

namespace zorv::stats {

void RelicPotionTallies::count_relics(const RunView& run) {
  if (run.player == nullptr) return;
  const bool won = run.result == kWin;
  // A relic listed twice was held twice; both copies count.
  for (const runfile::PlayerRelic& relic : run.player->relics) {
    Relic& tally = relics_[{relic.id, std::string(run.character)}];
    ++tally.count;
    ++tally.runs_with;
    if (won) ++tally.wins_with;
  }
}

void RelicPotionTallies::count_potions(const runfile::PlayerStats& entry) {
  // An offered potion counts as obtained whether or not it was taken.
  for (const runfile::PotionChoice& choice : entry.potion_choices) ++potions_[{choice.choice}].obtained;
  for (const std::string& used : entry.potion_used) ++potions_[{used}].used;
}

void RelicPotionTallies::build_relics(StatsSummary& out) {
  out.relic_stats.clear();
  out.relic_stats.reserve(relics_.size());
  for (const auto& [key, tally] : relics_) {
    const auto& [relic, character] = key;
    out.relic_stats.push_back(RelicStatRow{relic, character, tally.count, tally.runs_with, tally.wins_with});
  }
  order(out.relic_stats);
  relics_.clear();
}

void RelicPotionTallies::build_potions(StatsSummary& out) {
  out.potion_stats.clear();
  out.potion_stats.reserve(potions_.size());
  for (const auto& [key, tally] : potions_) {
    out.potion_stats.push_back(PotionStatRow{std::get<0>(key), tally.obtained, tally.used});
  }
  order(out.potion_stats);
  potions_.clear();
}

}  // namespace zorv::stats
