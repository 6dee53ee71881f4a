#pragma once
// Card choices at the map points, and the cards of won and lost final decks.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/runfile/map_point.hpp"
#include "core/stats/keys.hpp"
#include "core/stats/run_view.hpp"
#include "core/stats/summary.hpp"

namespace zorv::stats {

class CardTallies {
 public:
  // The card choices of one map point's configured entry (shop points add nothing).
  void count_choices(const RunView& run, const runfile::MapPoint& point, const runfile::PlayerStats& entry);
  // The configured player's final deck: a deck_sizes row for every result, and for a won
  // or lost run the character totals and each distinct (card, upgraded) once. Needs
  // run.player.
  void count_deck(const RunView& run);

  // card_picks and deck_cards ordered, deck_sizes as appended.
  void build(StatsSummary& out);

  // Adds the tallies of runs that come after this share's runs.
  void merge(const CardTallies& later);

 private:
  struct Picks {
    std::uint32_t offered = 0, picked = 0;
    Picks& operator+=(const Picks& other) {
      offered += other.offered;
      picked += other.picked;
      return *this;
    }
  };
  struct InDecks {
    std::uint32_t in_wins = 0, in_losses = 0;
    InDecks& operator+=(const InDecks& other) {
      in_wins += other.in_wins;
      in_losses += other.in_losses;
      return *this;
    }
  };
  struct Totals {
    std::uint32_t wins = 0, losses = 0;
    Totals& operator+=(const Totals& other) {
      wins += other.wins;
      losses += other.losses;
      return *this;
    }
  };
  OrderedTally<Picks, Id, Id, bool> picks_;  // card, character, upgraded
  OrderedTally<InDecks, Id, Id, bool> decks_;
  OrderedTally<Totals, Id> character_totals_;
  std::vector<DeckSizeRow> deck_sizes_;
  std::vector<std::pair<Id, bool>> seen_;  // the cards of the deck being counted
};

}  // namespace zorv::stats
