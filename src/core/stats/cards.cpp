#include "core/stats/cards.hpp"

#include <optional>
#include <set>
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
  if (point.map_point_type == "shop") return;
  for (const runfile::CardChoice& choice : entry.card_choices) {
    Picks& picks = picks_[{choice.card.id, std::string(run.character), is_upgraded(choice.card.current_upgrade_level)}];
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
  const std::string character(run.character);
  Totals& totals = character_totals_[{character}];
  ++(won ? totals.wins : totals.losses);

  // Copies of a card say how the deck was built, not whether the card was there: one each.
  std::set<std::pair<std::string_view, bool>> seen;
  for (const runfile::DeckCard& card : player.deck) {
    const bool upgraded = is_upgraded(card.current_upgrade_level);
    if (!seen.emplace(card.id, upgraded).second) continue;
    InDecks& in = decks_[{card.id, character, upgraded}];
    ++(won ? in.in_wins : in.in_losses);
  }
}

void CardTallies::build(StatsSummary& out) {
  out.card_picks.clear();
  out.card_picks.reserve(picks_.size());
  for (const auto& [key, picks] : picks_) {
    const auto& [card, character, upgraded] = key;
    out.card_picks.push_back(
        CardPickRow{card, character, upgraded, picks.offered, picks.picked, percent(picks.picked, picks.offered)});
  }
  order(out.card_picks);

  out.deck_cards.clear();
  out.deck_cards.reserve(decks_.size());
  for (const auto& [key, in] : decks_) {
    const auto& [card, character, upgraded] = key;
    Totals totals;
    if (auto found = character_totals_.find({character}); found != character_totals_.end()) totals = found->second;
    out.deck_cards.push_back(
        DeckCardStatRow{card, character, upgraded, in.in_wins, in.in_losses, totals.wins, totals.losses});
  }
  order(out.deck_cards);

  out.deck_sizes = std::move(deck_sizes_);
  picks_.clear();
  decks_.clear();
  character_totals_.clear();
  deck_sizes_.clear();
}

}  // namespace zorv::stats
