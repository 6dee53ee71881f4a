#include "core/stats/cards.hpp"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

#include "core/stats/ordering.hpp"

namespace zorv::stats {
namespace {

// A level of 0 is the game's way of writing "not upgraded", like a missing level.
bool is_upgraded(const std::optional<std::uint32_t>& level) { return level.has_value() && *level != 0; }

}  // namespace

void CardTallies::count_choices(const RunView& run, const runfile::MapPoint& point, const runfile::PlayerStats& entry) {
  // A shop's shelf is not a card reward: its cards would skew the pick rates.
  if (std::string_view(point.map_point_type) == "shop") return;
  for (const runfile::CardChoice& choice : entry.card_choices) {
    Picks& picks = picks_[{Id(choice.card.id), run.character_id, is_upgraded(choice.card.current_upgrade_level)}];
    ++picks.offered;
    if (choice.was_picked) ++picks.picked;
  }
}

void CardTallies::count_deck(const RunView& run) {
  if (run.player == nullptr) return;
  const runfile::Player& player = *run.player;
  deck_sizes_.push_back(DeckSizeRow{static_cast<std::uint32_t>(player.deck.size()), std::string(run.result)});
  // An abandoned deck was never put to the test, so it says nothing about winning with it.
  if (run.result == kAbandon) return;

  const bool won = run.result == kWin;
  Totals& totals = character_totals_[{run.character_id}];
  ++(won ? totals.wins : totals.losses);

  // Copies of a card say how the deck was built, not whether the card was there: one each.
  // A deck holds a few dozen cards, so a list beats a set.
  seen_.clear();
  for (const runfile::DeckCard& card : player.deck) {
    const std::pair<Id, bool> identity{Id(card.id), is_upgraded(card.current_upgrade_level)};
    if (std::find(seen_.begin(), seen_.end(), identity) != seen_.end()) continue;
    seen_.push_back(identity);
    InDecks& in = decks_[{identity.first, run.character_id, identity.second}];
    ++(won ? in.in_wins : in.in_losses);
  }
}

void CardTallies::merge(const CardTallies& later) {
  picks_.merge(later.picks_, add_into);
  decks_.merge(later.decks_, add_into);
  character_totals_.merge(later.character_totals_, add_into);
  deck_sizes_.insert(deck_sizes_.end(), later.deck_sizes_.begin(), later.deck_sizes_.end());
}

void CardTallies::build(StatsSummary& out) {
  out.card_picks.clear();
  out.card_picks.reserve(picks_.size());
  for (const auto* entry : picks_.walk_order()) {
    const auto& [card, character, upgraded] = entry->key;
    const Picks& picks = entry->value;
    out.card_picks.push_back(CardPickRow{std::string(std::string_view(card)), std::string(std::string_view(character)), upgraded, picks.offered,
                                         picks.picked, percent(picks.picked, picks.offered)});
  }
  order(out.card_picks);

  out.deck_cards.clear();
  out.deck_cards.reserve(decks_.size());
  for (const auto* entry : decks_.walk_order()) {
    const auto& [card, character, upgraded] = entry->key;
    const InDecks& in = entry->value;
    Totals totals;
    if (const Totals* found = character_totals_.find({character})) totals = *found;
    out.deck_cards.push_back(DeckCardStatRow{std::string(std::string_view(card)), std::string(std::string_view(character)), upgraded, in.in_wins,
                                             in.in_losses, totals.wins, totals.losses});
  }
  order(out.deck_cards);

  out.deck_sizes = std::move(deck_sizes_);
  picks_.clear();
  decks_.clear();
  character_totals_.clear();
  deck_sizes_.clear();
}

}  // namespace zorv::stats
