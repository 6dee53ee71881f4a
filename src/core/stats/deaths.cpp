#include "core/stats/deaths.hpp"

#include <limits>
#include <string_view>

#include "core/stats/ordering.hpp"
#include "core/stats/run_view.hpp"

namespace zorv::stats {
namespace {

constexpr std::string_view kEncounterPrefix = "ENCOUNTER.";
constexpr std::string_view kEventPrefix = "EVENT.";

// The name an encounter is tallied under, from the first room of its node: the room's model
// id, prefixed when it names neither an encounter nor an event, else its first monster.
// Built in `name`, whose text is reused from call to call; false when the room names none.
bool encounter_name(const runfile::Room& room, std::string& name) {
  if (room.model_id && !std::string_view(*room.model_id).empty()) {
    const std::string_view model = *room.model_id;
    if (model.starts_with(kEncounterPrefix) || model.starts_with(kEventPrefix)) {
      name.assign(model);
    } else {
      name.assign(kEncounterPrefix).append(model);
    }
    return true;
  }
  if (room.monster_ids.empty()) return false;
  name.assign(kEncounterPrefix).append(std::string_view(room.monster_ids.front()));
  return true;
}

// Damage only ever adds; the sum stops at the top instead of wrapping.
// Both sums are of positive amounts, so adding shares' sums saturates where one running sum
// would.
std::int64_t saturating_add(std::int64_t total, std::int64_t damage) {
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
  const Id kind(point.map_point_type);
  if (damage < 1 || std::string_view(kind) == "ancient" || point.rooms.empty()) return;
  const runfile::Room& room = point.rooms.front();
  if (!encounter_name(room, name_)) return;

  auto [encounter, created] = damage_.try_emplace({name_});
  if (created) {
    encounter->value.monster_ids.assign(room.monster_ids.begin(), room.monster_ids.end());
    encounter->value.place = static_cast<std::uint32_t>(damage_.size() - 1);
  }
  encounter->value.total = saturating_add(encounter->value.total, damage);
  ++encounter->value.fights;
  ++node_kinds_[{name_, kind}];
}

void DeathTallies::merge(const DeathTallies& later) {
  killed_by_.merge(later.killed_by_, add_into);
  deaths_by_act_.merge(later.deaths_by_act_, add_into);
  death_hp_.insert(death_hp_.end(), later.death_hp_.begin(), later.death_hp_.end());
  damage_.merge(later.damage_, [this](Damage& into, const Damage& from) {
    // A new entry takes the monsters of the later share's first fight, the first overall.
    if (into.fights == 0) {
      into.monster_ids = from.monster_ids;
      into.place = static_cast<std::uint32_t>(damage_.size() - 1);
    }
    into.total = saturating_add(into.total, from.total);
    into.fights += from.fights;
  });
  node_kinds_.merge(later.node_kinds_, add_into);
}

void DeathTallies::build_deaths(StatsSummary& out) {
  out.top_killed_by.reserve(killed_by_.size());
  for (const auto* entry : killed_by_.walk_order()) {
    const auto& [character, killer, type, act] = entry->key;
    out.top_killed_by.push_back(
        {std::string(killer), std::string(type), entry->value, std::string(character), std::string(act)});
  }
  order(out.top_killed_by);

  out.deaths_by_act.reserve(deaths_by_act_.size());
  for (const auto* entry : deaths_by_act_.walk_order()) {
    const auto& [act, type] = entry->key;
    out.deaths_by_act.push_back({std::string(act), std::string(type), entry->value});
  }
  order(out.deaths_by_act);

  out.death_hp = death_hp_;
}

void DeathTallies::build_damage(StatsSummary& out) {
  // Each encounter's kinds as a map of its own, filled in the order the encounter met them:
  // among kinds met equally often, the last one that map walks is reported.
  std::vector<Tally<std::uint32_t, std::string>> kinds(damage_.size());
  for (const auto& entry : node_kinds_) {
    const auto& [name, kind] = entry.key;
    if (const Damage* encounter = damage_.find({name})) {
      kinds[encounter->place].try_emplace(std::tuple<std::string>(std::string_view(kind)), entry.value);
    }
  }

  out.damage_taken_by_encounter.reserve(damage_.size());
  for (const auto* entry : damage_.walk_order()) {
    const Damage& encounter = entry->value;
    const std::string* kind = nullptr;
    std::uint32_t kind_count = 0;
    for (const auto& [kind_key, count] : kinds[encounter.place]) {
      if (kind == nullptr || count >= kind_count) {
        kind = &std::get<0>(kind_key);
        kind_count = count;
      }
    }
    const double average =
        encounter.fights == 0 ? 0.0 : static_cast<double>(encounter.total) / static_cast<double>(encounter.fights);
    out.damage_taken_by_encounter.push_back({std::string(std::get<0>(entry->key)),
                                             kind != nullptr ? *kind : std::string(), average, encounter.total,
                                             encounter.fights, encounter.monster_ids});
  }
  order(out.damage_taken_by_encounter);
}

}  // namespace zorv::stats
