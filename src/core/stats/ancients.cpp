#include "core/stats/ancients.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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
std::optional<Id> ancient_of(const runfile::MapPoint& point) {
  if (std::string_view(point.map_point_type) != "ancient" || point.rooms.empty()) return std::nullopt;
  const auto& model = point.rooms.front().model_id;
  if (!model.has_value()) return std::nullopt;
  if (std::string_view(*model).empty()) return std::nullopt;
  return Id(*model);
}

}  // namespace

void AncientTallies::count_node(const RunView& run, std::uint32_t act_index, const runfile::MapPoint& point,
                                const runfile::PlayerStats* entry) {
  const std::optional<Id> ancient = ancient_of(point);
  if (!ancient) return;
  // Where an ancient is met does not depend on whose figures the point carries.
  ++acts_[{*ancient, act_index}];
  if (entry == nullptr) return;

  const auto first = static_cast<std::uint32_t>(offered_.size());
  Id chosen;
  bool has_chosen = false;
  for (const runfile::AncientChoice& choice : entry->ancient_choice) {
    const Id key(choice.text_key);
    if (std::string_view(key).empty()) continue;
    offered_.push_back(keep(key));
    Blessing& blessing = blessings_[{*ancient, key, run.character_id}];
    ++blessing.offered;
    if (!choice.was_chosen) continue;
    ++blessing.picked;
    if (run.result == kWin) ++blessing.wins_when_picked;
    chosen = key;
    has_chosen = true;
  }
  const auto count = static_cast<std::uint32_t>(offered_.size()) - first;
  // A choice among fewer than two blessings says nothing about their relative worth.
  if (!has_chosen || count < 2) {
    offered_.resize(first);
    return;
  }
  encounters_.push_back(Encounter{keep(*ancient), keep(run.character_id), keep(chosen), first, count});
}

void AncientTallies::merge(const AncientTallies& later) {
  acts_.merge(later.acts_, add_into);
  blessings_.merge(later.blessings_, add_into);
  std::vector<std::uint32_t> here(later.texts_.size());
  for (std::uint32_t i = 0; i < here.size(); ++i) here[i] = keep(std::get<0>(later.texts_.key_at(i)));
  const auto base = static_cast<std::uint32_t>(offered_.size());
  for (const std::uint32_t blessing : later.offered_) offered_.push_back(here[blessing]);
  for (const Encounter& e : later.encounters_) {
    encounters_.push_back(Encounter{here[e.ancient], here[e.character], here[e.chosen], base + e.first, e.count});
  }
}

void AncientTallies::build_stats(StatsSummary& out) {
  out.ancient_stats.clear();
  out.ancient_stats.reserve(blessings_.size());
  for (const auto* entry : blessings_.walk_order()) {
    const auto& [ancient, blessing_id, character] = entry->key;
    const Blessing& blessing = entry->value;
    out.ancient_stats.push_back(AncientStatRow{std::string(std::string_view(ancient)), std::string(std::string_view(blessing_id)), std::string(std::string_view(character)),
                                               blessing.offered, blessing.picked, blessing.wins_when_picked});
  }
  blessings_.clear();
  order(out.ancient_stats);
}

void AncientTallies::rate(StatsSummary& out) {
  // Ratings of one ancient and character never meet those of another, so each pair keeps
  // its blessings (in the order first offered) and their ratings side by side.
  struct Group {
    std::vector<std::uint32_t> blessings;
    std::vector<double> ratings;  // a blessing that never played keeps the start rating
    std::uint32_t encounters = 0;

    std::size_t index_of(std::uint32_t blessing) {
      const auto found = std::find(blessings.begin(), blessings.end(), blessing);
      if (found != blessings.end()) return static_cast<std::size_t>(found - blessings.begin());
      blessings.push_back(blessing);
      ratings.push_back(kStartRating);
      return blessings.size() - 1;
    }
  };
  OrderedTally<Group, std::uint32_t, std::uint32_t> groups;  // ancient, character

  // The chosen blessing wins one game against each other blessing offered beside it. Its
  // rating is read anew before every game, so the order of encounters and of the offered
  // blessings shows in the result.
  for (const Encounter& e : encounters_) {
    const std::span<const std::uint32_t> offered(offered_.data() + e.first, e.count);
    Group& group = groups[{e.ancient, e.character}];
    ++group.encounters;
    for (const std::uint32_t blessing : offered) group.index_of(blessing);
    const std::size_t winner = group.index_of(e.chosen);
    for (const std::uint32_t blessing : offered) {
      if (blessing == e.chosen) continue;
      const std::size_t loser = group.index_of(blessing);
      const double winner_rating = group.ratings[winner];
      const double loser_rating = group.ratings[loser];
      const double q = std::pow(kBase, (loser_rating - winner_rating) / kScale);
      const double d = kFactor * (1.0 - 1.0 / (1.0 + q));
      group.ratings[winner] = winner_rating + d;
      group.ratings[loser] = loser_rating - d;
    }
  }

  // The pairs by their texts, for the order in which their rows are built.
  auto text = [this](std::uint32_t place) { return std::get<0>(texts_.key_at(place)); };
  OrderedTally<const Group*, Id, Id> named;
  for (const auto& entry : groups) {
    const auto& [ancient, character] = entry.key;
    named[{text(ancient), text(character)}] = &entry.value;
  }
  out.ancient_elos.clear();
  for (const auto* entry : named.walk_order()) {
    const auto& [ancient, character] = entry->key;
    const Group& group = *entry->value;
    for (std::size_t i = 0; i < group.blessings.size(); ++i) {
      out.ancient_elos.push_back(AncientEloRow{std::string(std::string_view(ancient)),
                                               std::string(std::string_view(text(group.blessings[i]))),
                                               std::string(std::string_view(character)), group.ratings[i], group.encounters});
    }
  }
  encounters_.clear();
  offered_.clear();
  order(out.ancient_elos);
}

void AncientTallies::build_acts(StatsSummary& out) {
  // Per ancient, the act with the most encounters; among equal counts the first walked.
  std::unordered_map<std::string, std::pair<std::uint32_t, std::uint32_t>> busiest;  // act index, encounters
  for (const auto* entry : acts_.walk_order()) {
    const auto& [ancient, act_index] = entry->key;
    const std::uint32_t encounters = entry->value;
    const auto [slot, inserted] = busiest.try_emplace(std::string(std::string_view(ancient)), act_index, encounters);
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
