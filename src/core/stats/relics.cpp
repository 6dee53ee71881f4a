#include "core/stats/relics.hpp"

#include <tuple>

#include "core/stats/ordering.hpp"

namespace zorv::stats {

void RelicPotionTallies::count_relics(const RunView& run) {
  if (run.player == nullptr) return;
  const bool won = run.result == kWin;
  // Abandoned runs are held but neither won nor lost: losses_with keeps them out, so that
  // it matches the summary's total_losses, the divisor of a relic's share of lost runs.
  const bool lost = run.result == kLoss;
  // A relic listed twice was held twice; both copies count.
  for (const runfile::PlayerRelic& relic : run.player->relics) {
    Relic& tally = relics_[{Id(relic.id), run.character_id}];
    ++tally.count;
    ++tally.runs_with;
    if (won) ++tally.wins_with;
    if (lost) ++tally.losses_with;
  }
}

void RelicPotionTallies::count_potions(const runfile::PlayerStats& entry) {
  // An offered potion counts as obtained whether or not it was taken.
  for (const runfile::PotionChoice& choice : entry.potion_choices) ++potions_[{Id(choice.choice)}].obtained;
  for (const auto& used : entry.potion_used) ++potions_[{Id(used)}].used;
}

void RelicPotionTallies::merge(const RelicPotionTallies& later) {
  relics_.merge(later.relics_, add_into);
  potions_.merge(later.potions_, add_into);
}

void RelicPotionTallies::build_relics(StatsSummary& out) {
  out.relic_stats.clear();
  out.relic_stats.reserve(relics_.size());
  for (const auto* entry : relics_.walk_order()) {
    const auto& [relic, character] = entry->key;
    const Relic& tally = entry->value;
    out.relic_stats.push_back(RelicStatRow{std::string(std::string_view(relic)),
                                           std::string(std::string_view(character)), tally.count, tally.runs_with,
                                           tally.wins_with, tally.losses_with});
  }
  order(out.relic_stats);
  relics_.clear();
}

void RelicPotionTallies::build_potions(StatsSummary& out) {
  out.potion_stats.clear();
  out.potion_stats.reserve(potions_.size());
  for (const auto* entry : potions_.walk_order()) {
    out.potion_stats.push_back(
        PotionStatRow{std::string(std::string_view(std::get<0>(entry->key))), entry->value.obtained, entry->value.used});
  }
  order(out.potion_stats);
  potions_.clear();
}

}  // namespace zorv::stats
