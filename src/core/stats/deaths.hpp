#pragma once
// What ended the runs that were not won, and the damage each encounter dealt.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cache/run_summary.hpp"
#include "core/runfile/map_point.hpp"
#include "core/stats/keys.hpp"
#include "core/stats/run_view.hpp"
#include "core/stats/summary.hpp"

namespace zorv::stats {

class DeathTallies {
 public:
  // From a summary: the killer and the act of a lost run, the final maximum HP of a run
  // lost or abandoned.
  void count_end(const cache::RunSummary& summary);
  // From one map point with the configured player's entry: the damage of its first room.
  void count_damage(const runfile::MapPoint& point, const runfile::PlayerStats& entry);

  // top_killed_by and deaths_by_act ordered, death_hp as appended.
  void build_deaths(StatsSummary& out);
  // damage_taken_by_encounter, ordered.
  void build_damage(StatsSummary& out);

  // Adds the tallies of runs that come after this share's runs.
  void merge(const DeathTallies& later);

 private:
  struct Damage {
    std::vector<std::string> monster_ids;  // of the first counted fight
    std::int64_t total = 0;
    std::uint32_t fights = 0;
    std::uint32_t place = 0;  // of the entry in damage_
  };
  // character, killer, type, act
  OrderedTally<std::uint32_t, std::string_view, std::string_view, std::string_view, std::string_view> killed_by_;
  OrderedTally<std::uint32_t, std::string_view, std::string_view> deaths_by_act_;  // act, type
  std::vector<DeathHpRow> death_hp_;
  OrderedTally<Damage, std::string_view> damage_;
  // The node kinds of each encounter, by (encounter, kind): an encounter's kinds stand in
  // the order it met them.
  OrderedTally<std::uint32_t, std::string_view, Id> node_kinds_;
  std::string name_;  // the encounter name being looked up
};

}  // namespace zorv::stats
