#pragma once
// Relics held at the end of the runs, per character, and potions offered and used.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/runfile/map_point.hpp"
#include "core/stats/keys.hpp"
#include "core/stats/run_view.hpp"
#include "core/stats/summary.hpp"

namespace zorv::stats {

class RelicPotionTallies {
 public:
  // The configured player's final relics, repeats included. Needs run.player.
  void count_relics(const RunView& run);
  // The potions offered (picked or not) and used at one map point's configured entry.
  void count_potions(const runfile::PlayerStats& entry);

  void build_relics(StatsSummary& out);   // relic_stats, ordered
  void build_potions(StatsSummary& out);  // potion_stats, ordered

  // Adds the tallies of runs that come after this share's runs.
  void merge(const RelicPotionTallies& later);

 private:
  struct Relic {
    std::uint32_t count = 0, runs_with = 0, wins_with = 0, losses_with = 0;
    Relic& operator+=(const Relic& other) {
      count += other.count;
      runs_with += other.runs_with;
      wins_with += other.wins_with;
      losses_with += other.losses_with;
      return *this;
    }
  };
  struct Potion {
    std::uint32_t obtained = 0, used = 0;
    Potion& operator+=(const Potion& other) {
      obtained += other.obtained;
      used += other.used;
      return *this;
    }
  };
  OrderedTally<Relic, Id, Id> relics_;  // relic, character
  OrderedTally<Potion, Id> potions_;
};

}  // namespace zorv::stats
