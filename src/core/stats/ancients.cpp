#include "core/stats/ancients.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/stats/ordering.hpp"

namespace zorv::stats {
namespace {

constexpr double kStartRating = 1500.0;
constexpr double kScale = 400.0;
constexpr double kBase = 10.0;
constexpr double kFactor = 16.0;

// The ancient met at a point: the model of its first room. A point typed "ancient" that
// lacks one cannot be attributed to any ancient and so counts nowhere.
const std::string* ancient_of(const runfile::MapPoint& point) {
  if (point.map_point_type != "ancient" || point.rooms.empty()) return nullptr;
  const std::optional<std::string>& model = point.rooms.front().model_id;
  if (!model.has_value() || model->empty()) return nullptr;
  return &*model;
}

}  // namespace

void AncientTallies::count_node(const RunView& run, std::uint32_t act_index, const runfile::MapPoint& point,
                                const runfile::PlayerStats* entry) {
  const std::string* ancient = ancient_of(point);
  if (ancient == nullptr) return;
  // Where an ancient is met does not depend on whose figures the point carries.
  ++acts_[{*ancient, act_index}];
  if (entry == nullptr) return;

  const std::string character(run.character);
  Encounter encounter{*ancient, character, {}, {}};
  bool chosen = false;
  for (const runfile::AncientChoice& choice : entry->ancient_choice) {
    if (choice.text_key.empty()) continue;
    encounter.offered.push_back(choice.text_key);
    Blessing& blessing = blessings_[{*ancient, choice.text_key, character}];
    ++blessing.offered;
    if (!choice.was_chosen) continue;
    ++blessing.picked;
    if (run.result == kWin) ++blessing.wins_when_picked;
    encounter.chosen = choice.text_key;
    chosen = true;
  }
  // A choice among fewer than two blessings says nothing about their relative worth.
  if (chosen && encounter.offered.size() >= 2) encounters_.push_back(std::move(encounter));
}

void AncientTallies::build_stats(StatsSummary& out) {
  out.ancient_stats.clear();
  out.ancient_stats.reserve(blessings_.size());
  for (const auto& [key, blessing] : blessings_) {
    const auto& [ancient, blessing_id, character] = key;
    out.ancient_stats.push_back(
        AncientStatRow{ancient, blessing_id, character, blessing.offered, blessing.picked, blessing.wins_when_picked});
  }
  blessings_.clear();
  order(out.ancient_stats);
}

void AncientTallies::rate(StatsSummary& out) {
  Tally<double, std::string, std::string, std::string> ratings;     // ancient, blessing, character
  Tally<std::uint32_t, std::string, std::string> encounter_counts;  // ancient, character
  Tally<std::vector<std::string>, std::string, std::string> seen;   // ancient, character

  auto rating_of = [&ratings](const std::string& ancient, const std::string& blessing, const std::string& character) {
    const auto found = ratings.find({ancient, blessing, character});
    return found == ratings.end() ? kStartRating : found->second;
  };

  // The chosen blessing wins one game against each other blessing offered beside it. Its
  // rating is read anew before every game, so the order of encounters and of the offered
  // blessings shows in the result.
  for (const Encounter& e : encounters_) {
    ++encounter_counts[{e.ancient, e.character}];
    std::vector<std::string>& first_seen = seen[{e.ancient, e.character}];
    for (const std::string& blessing : e.offered) {
      if (std::find(first_seen.begin(), first_seen.end(), blessing) == first_seen.end()) {
        first_seen.push_back(blessing);
      }
    }
    for (const std::string& loser : e.offered) {
      if (loser == e.chosen) continue;
      const double winner_rating = rating_of(e.ancient, e.chosen, e.character);
      const double loser_rating = rating_of(e.ancient, loser, e.character);
      const double q = std::pow(kBase, (loser_rating - winner_rating) / kScale);
      const double d = kFactor * (1.0 - 1.0 / (1.0 + q));
      ratings[{e.ancient, e.chosen, e.character}] = winner_rating + d;
      ratings[{e.ancient, loser, e.character}] = loser_rating - d;
    }
  }
  encounters_.clear();

  out.ancient_elos.clear();
  for (const auto& [key, blessings] : seen) {
    const auto& [ancient, character] = key;
    const auto count = encounter_counts.find(key);
    const std::uint32_t runs_with_ancient = count == encounter_counts.end() ? 0 : count->second;
    for (const std::string& blessing : blessings) {
      out.ancient_elos.push_back(
          AncientEloRow{ancient, blessing, character, rating_of(ancient, blessing, character), runs_with_ancient});
    }
  }
  order(out.ancient_elos);
}

void AncientTallies::build_acts(StatsSummary& out) {
  // Per ancient, the act with the most encounters; among equal counts the first walked.
  std::unordered_map<std::string, std::pair<std::uint32_t, std::uint32_t>> busiest;  // act index, encounters
  for (const auto& [key, encounters] : acts_) {
    const auto& [ancient, act_index] = key;
    const auto [slot, inserted] = busiest.try_emplace(ancient, act_index, encounters);
    if (!inserted && encounters > slot->second.second) slot->second = {act_index, encounters};
  }
  acts_.clear();

  out.ancient_acts.clear();
  out.ancient_acts.reserve(busiest.size());
  for (const auto& [ancient, pair] : busiest) {
    out.ancient_acts.push_back(AncientActRow{ancient, pair.first, pair.second});
  }
  order(out.ancient_acts);
}

}  // namespace zorv::stats
