#include "core/stats/deaths.hpp"

#include <limits>
#include <optional>
#include <string_view>

#include "core/stats/ordering.hpp"
#include "core/stats/run_view.hpp"

namespace zorv::stats {
namespace {

constexpr std::string_view kEncounterPrefix = "ENCOUNTER.";
constexpr std::string_view kEventPrefix = "EVENT.";

// The name an encounter is tallied under, from the first room of its node: the room's model
// id, prefixed when it names neither an encounter nor an event, else its first monster.
std::optional<std::string> encounter_name(const runfile::Room& room) {
  if (room.model_id && !room.model_id->empty()) {
    const std::string& model = *room.model_id;
    if (model.starts_with(kEncounterPrefix) || model.starts_with(kEventPrefix)) return model;
    return std::string(kEncounterPrefix) + model;
  }
  if (!room.monster_ids.empty()) return std::string(kEncounterPrefix) + room.monster_ids.front();
  return std::nullopt;
}

// Damage only ever adds; the sum stops at the top instead of wrapping.
std::int64_t saturating_add(std::int64_t total, std::int32_t damage) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  return total > kMax - damage ? kMax : total + damage;
}

}  // namespace

void DeathTallies::count_end(const cache::RunSummary& summary) {
  switch (summary.result) {
    case runfile::RunResult::Win:
      return;
    case runfile::RunResult::Abandon:
      death_hp_.push_back({summary.final_max_hp, std::string(kAbandon)});
      return;
    case runfile::RunResult::Loss:
      break;
  }
  if (!summary.killed_by.empty()) {
    ++killed_by_[{summary.character, summary.killed_by, summary.killed_by_type, summary.last_act}];
  }
  // A lost run whose killer is unknown still tells where it ended.
  if (!summary.last_act.empty()) ++deaths_by_act_[{summary.last_act, summary.killed_by_type}];
  death_hp_.push_back({summary.final_max_hp, std::string(kLoss)});
}

void DeathTallies::count_damage(const runfile::MapPoint& point, const runfile::PlayerStats& entry) {
  const std::int32_t damage = entry.damage_taken;
  // Fights that did not hurt would only pull the averages down; an ancient's node is no fight.
  if (damage < 1 || point.map_point_type == "ancient" || point.rooms.empty()) return;
  const runfile::Room& room = point.rooms.front();
  std::optional<std::string> name = encounter_name(room);
  if (!name) return;

  auto [it, created] = damage_.try_emplace({std::move(*name)});
  Damage& encounter = it->second;
  if (created) encounter.monster_ids = room.monster_ids;
  encounter.total = saturating_add(encounter.total, damage);
  ++encounter.fights;
  ++encounter.node_kinds[{point.map_point_type}];
}

void DeathTallies::build_deaths(StatsSummary& out) {
  out.top_killed_by.reserve(killed_by_.size());
  for (const auto& [key, count] : killed_by_) {
    const auto& [character, killer, type, act] = key;
    out.top_killed_by.push_back({killer, type, count, character, act});
  }
  order(out.top_killed_by);

  out.deaths_by_act.reserve(deaths_by_act_.size());
  for (const auto& [key, count] : deaths_by_act_) {
    const auto& [act, type] = key;
    out.deaths_by_act.push_back({act, type, count});
  }
  order(out.deaths_by_act);

  out.death_hp = death_hp_;
}

void DeathTallies::build_damage(StatsSummary& out) {
  out.damage_taken_by_encounter.reserve(damage_.size());
  for (const auto& [key, encounter] : damage_) {
    const std::string* kind = nullptr;
    std::uint32_t kind_count = 0;
    for (const auto& [kind_key, count] : encounter.node_kinds) {
      if (kind == nullptr || count >= kind_count) {
        kind = &std::get<0>(kind_key);
        kind_count = count;
      }
    }
    const double average =
        encounter.fights == 0 ? 0.0 : static_cast<double>(encounter.total) / static_cast<double>(encounter.fights);
    out.damage_taken_by_encounter.push_back({std::get<0>(key), kind != nullptr ? *kind : std::string(), average,
                                             encounter.total, encounter.fights, encounter.monster_ids});
  }
  order(out.damage_taken_by_encounter);
}

}  // namespace zorv::stats
