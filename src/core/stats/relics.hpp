#pragma once
// Relics held at the end of the runs, per character, and potions offered and used.
#include <cstdint>
#include <string>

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

 private:
  struct Relic {
    std::uint32_t count = 0, runs_with = 0, wins_with = 0;
  };
  struct Potion {
    std::uint32_t obtained = 0, used = 0;
  };
  Tally<Relic, std::string, std::string> relics_;  // relic, character
  Tally<Potion, std::string> potions_;
};

}  // namespace zorv::stats
