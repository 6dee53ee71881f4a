#pragma once
// The small records a run file uses to name cards, relics, potions, badges and the
// choices made at a map point. Plain values: built once when a file is read, never
// changed afterwards. Ids are atoms: the same few hundred repeat in every run.
#include <cstdint>
#include <optional>
#include <string>

#include "core/json/atom.hpp"
#include "core/json/packed_value.hpp"
#include "core/json/record.hpp"

namespace zorv::runfile {

struct Enchantment {
  json::Atom id;
  std::int32_t amount = 0;

  friend bool operator==(const Enchantment&, const Enchantment&) = default;
};
constexpr auto describe(json::Tag<Enchantment>) {
  return json::record<Enchantment>("Enchantment", json::field("id", &Enchantment::id, json::defaulted),
                                 json::field("amount", &Enchantment::amount, json::defaulted));
}

// A card of the final deck.
struct DeckCard {
  json::Atom id;
  std::optional<std::uint32_t> floor_added_to_deck;
  std::optional<std::uint32_t> current_upgrade_level;
  std::optional<Enchantment> enchantment;

  friend bool operator==(const DeckCard&, const DeckCard&) = default;
};
constexpr auto describe(json::Tag<DeckCard>) {
  return json::record<DeckCard>("DeckCard", json::field("id", &DeckCard::id),
                              json::field("floor_added_to_deck", &DeckCard::floor_added_to_deck),
                              json::field("current_upgrade_level", &DeckCard::current_upgrade_level),
                              json::field("enchantment", &DeckCard::enchantment));
}

// A card named by a choice, a gain or a removal; same fields as DeckCard, its own name in
// messages.
struct CardRef {
  json::Atom id;
  std::optional<std::uint32_t> floor_added_to_deck;
  std::optional<std::uint32_t> current_upgrade_level;
  std::optional<Enchantment> enchantment;

  friend bool operator==(const CardRef&, const CardRef&) = default;
};
constexpr auto describe(json::Tag<CardRef>) {
  return json::record<CardRef>("CardRef", json::field("id", &CardRef::id),
                             json::field("floor_added_to_deck", &CardRef::floor_added_to_deck),
                             json::field("current_upgrade_level", &CardRef::current_upgrade_level),
                             json::field("enchantment", &CardRef::enchantment));
}

struct PlayerRelic {
  json::Atom id;
  std::optional<std::uint32_t> floor_added_to_deck;

  friend bool operator==(const PlayerRelic&, const PlayerRelic&) = default;
};
constexpr auto describe(json::Tag<PlayerRelic>) {
  return json::record<PlayerRelic>("PlayerRelic", json::field("id", &PlayerRelic::id),
                                 json::field("floor_added_to_deck", &PlayerRelic::floor_added_to_deck));
}

struct Badge {
  json::Atom id;
  json::Atom rarity;

  friend bool operator==(const Badge&, const Badge&) = default;
};
constexpr auto describe(json::Tag<Badge>) {
  return json::record<Badge>("Badge", json::field("id", &Badge::id, json::defaulted),
                           json::field("rarity", &Badge::rarity, json::defaulted));
}

// A reference into the game's text tables.
struct LocalizedText {
  json::Atom key;
  json::Atom table;

  friend bool operator==(const LocalizedText&, const LocalizedText&) = default;
};
constexpr auto describe(json::Tag<LocalizedText>) {
  return json::record<LocalizedText>("LocalizedText", json::field("key", &LocalizedText::key, json::defaulted),
                                   json::field("table", &LocalizedText::table, json::defaulted));
}

struct CardChoice {
  CardRef card;
  bool was_picked = false;

  friend bool operator==(const CardChoice&, const CardChoice&) = default;
};
constexpr auto describe(json::Tag<CardChoice>) {
  return json::record<CardChoice>("CardChoice", json::field("card", &CardChoice::card),
                                json::field("was_picked", &CardChoice::was_picked, json::defaulted));
}

struct RelicChoice {
  json::Atom choice;
  bool was_picked = false;

  friend bool operator==(const RelicChoice&, const RelicChoice&) = default;
};
constexpr auto describe(json::Tag<RelicChoice>) {
  return json::record<RelicChoice>("RelicChoice", json::field("choice", &RelicChoice::choice),
                                 json::field("was_picked", &RelicChoice::was_picked, json::defaulted));
}

struct PotionChoice {
  json::Atom choice;
  bool was_picked = false;

  friend bool operator==(const PotionChoice&, const PotionChoice&) = default;
};
constexpr auto describe(json::Tag<PotionChoice>) {
  return json::record<PotionChoice>("PotionChoice", json::field("choice", &PotionChoice::choice),
                                  json::field("was_picked", &PotionChoice::was_picked, json::defaulted));
}

// `variables` is the game's own data for the option, passed on untouched.
struct EventChoice {
  std::optional<LocalizedText> title;
  std::optional<json::PackedValue> variables;

  friend bool operator==(const EventChoice&, const EventChoice&) = default;
};
constexpr auto describe(json::Tag<EventChoice>) {
  return json::record<EventChoice>("EventChoice", json::field("title", &EventChoice::title),
                                 json::field("variables", &EventChoice::variables));
}

// The game spells this one key with capitals; other spellings are different keys.
struct AncientChoice {
  json::Atom text_key;
  std::optional<LocalizedText> title;
  bool was_chosen = false;

  friend bool operator==(const AncientChoice&, const AncientChoice&) = default;
};
constexpr auto describe(json::Tag<AncientChoice>) {
  return json::record<AncientChoice>("AncientChoice", json::field("TextKey", &AncientChoice::text_key, json::defaulted),
                                   json::field("title", &AncientChoice::title),
                                   json::field("was_chosen", &AncientChoice::was_chosen, json::defaulted));
}

}  // namespace zorv::runfile
