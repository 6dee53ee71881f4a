/*
 * Gives the JSON reader its picture of one step on the map: a MapPoint holds rooms and player
 * figures, and the figures hold the choice records of items.hpp. Each struct is paired with a
 * describe() overload, a compile-time table from JSON key to member, which the reader uses to fill
 * it; RunFile then keeps the points in one list per act. A new member needs an entry in its table
 * as well as a declaration, or no key will fill it.
 */
#pragma once
// The map history of a run: each visited node, the rooms played there, and each
// player's figures and choices at that node. Most of a run's memory is here, so lists are
// one-pointer json::List (a node's ten choice lists are mostly empty) and ids are atoms.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/json/list.hpp"
#include "core/json/record.hpp"
#include "core/runfile/items.hpp"

namespace zorv::runfile {

struct Room {
  // Optional, unlike the other members: no value and an empty atom stay two different states, also
  // under ==.
  std::optional<json::Atom> model_id;
  json::List<json::Atom> monster_ids;
  json::Atom room_type;
  std::uint32_t turns_taken = 0;

  friend bool operator==(const Room&, const Room&) = default;
};
constexpr auto describe(json::Tag<Room>) {
  return json::record<Room>("Room", json::field("model_id", &Room::model_id),
                            json::field("monster_ids", &Room::monster_ids, json::defaulted),
                            json::field("room_type", &Room::room_type, json::defaulted),
                            json::field("turns_taken", &Room::turns_taken, json::defaulted));
}

// One player's state after a node and what happened to it there.
struct PlayerStats {
  // The same 64-bit type as Player::id, since a Steam account id would lose digits in a double.
  std::uint64_t player_id = 0;
  // A key left out leaves 0 here and in the figures below, so a file without current_hp reads just
  // like one that says 0.
  std::int32_t current_hp = 0;
  std::int32_t max_hp = 0;
  std::int32_t current_gold = 0;
  std::int32_t damage_taken = 0;
  std::int32_t hp_healed = 0;
  std::int32_t gold_gained = 0;
  std::int32_t gold_spent = 0;
  std::int32_t gold_lost = 0;
  std::int32_t gold_stolen = 0;
  std::int32_t max_hp_gained = 0;
  std::int32_t max_hp_lost = 0;
  // Each entry has its own was_picked, so offers turned down can stand beside the one taken: three
  // cards offered and one picked make three entries, one of them true.
  json::List<CardChoice> card_choices;
  json::List<CardRef> cards_gained;
  json::List<RelicChoice> relic_choices;
  json::List<AncientChoice> ancient_choice;  // a list, despite the singular key
  json::List<EventChoice> event_choices;
  json::List<json::Atom> rest_site_choices;
  json::List<PotionChoice> potion_choices;
  json::List<json::Atom> potion_used;
  // Ids only, while gained and removed cards are CardRef, with room for floor, upgrade level and
  // enchantment.
  json::List<json::Atom> upgraded_cards;
  json::List<CardRef> cards_removed;

  friend bool operator==(const PlayerStats&, const PlayerStats&) = default;
};
constexpr auto describe(json::Tag<PlayerStats>) {
  using S = PlayerStats;
  // Passed to every field below. Eleven members share the type int32_t, so a key paired with the
  // wrong one still compiles.
  constexpr unsigned d = json::defaulted;
  return json::record<S>(
      "PlayerStats", json::field("player_id", &S::player_id, d), json::field("current_hp", &S::current_hp, d),
      json::field("max_hp", &S::max_hp, d), json::field("current_gold", &S::current_gold, d),
      json::field("damage_taken", &S::damage_taken, d), json::field("hp_healed", &S::hp_healed, d),
      json::field("gold_gained", &S::gold_gained, d), json::field("gold_spent", &S::gold_spent, d),
      json::field("gold_lost", &S::gold_lost, d), json::field("gold_stolen", &S::gold_stolen, d),
      json::field("max_hp_gained", &S::max_hp_gained, d), json::field("max_hp_lost", &S::max_hp_lost, d),
      json::field("card_choices", &S::card_choices, d), json::field("cards_gained", &S::cards_gained, d),
      json::field("relic_choices", &S::relic_choices, d), json::field("ancient_choice", &S::ancient_choice, d),
      json::field("event_choices", &S::event_choices, d),
      json::field("rest_site_choices", &S::rest_site_choices, d),
      json::field("potion_choices", &S::potion_choices, d), json::field("potion_used", &S::potion_used, d),
      json::field("upgraded_cards", &S::upgraded_cards, d), json::field("cards_removed", &S::cards_removed, d));
}

struct MapPoint {
  json::Atom map_point_type;
  json::List<PlayerStats> player_stats;
  json::List<Room> rooms;

  friend bool operator==(const MapPoint&, const MapPoint&) = default;
};
constexpr auto describe(json::Tag<MapPoint>) {
  return json::record<MapPoint>("MapPoint", json::field("map_point_type", &MapPoint::map_point_type, json::defaulted),
                                json::field("player_stats", &MapPoint::player_stats, json::defaulted),
                                json::field("rooms", &MapPoint::rooms, json::defaulted));
}

}  // namespace zorv::runfile
