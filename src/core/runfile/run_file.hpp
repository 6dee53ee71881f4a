#pragma once
// A whole run file and its players, and the outcome of a run. Every field has a default,
// so a key the game left out never fails a file; keys of later game builds are skipped.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/record.hpp"
#include "core/json/value.hpp"
#include "core/runfile/items.hpp"
#include "core/runfile/map_point.hpp"
#include "core/util/result.hpp"

namespace zorv::runfile {

struct Player {
  std::vector<Badge> badges;
  json::Atom character;
  std::vector<DeckCard> deck;
  std::uint64_t id = 0;  // a Steam account id in co-op runs: more digits than a double holds
  std::uint32_t max_potion_slot_count = 0;
  std::vector<json::PackedValue> potions;
  std::vector<PlayerRelic> relics;

  friend bool operator==(const Player&, const Player&) = default;
};
constexpr auto describe(json::Tag<Player>) {
  constexpr unsigned d = json::defaulted;
  return json::record<Player>("Player", json::field("badges", &Player::badges, d),
                              json::field("character", &Player::character, d), json::field("deck", &Player::deck, d),
                              json::field("id", &Player::id, d),
                              json::field("max_potion_slot_count", &Player::max_potion_slot_count, d),
                              json::field("potions", &Player::potions, d), json::field("relics", &Player::relics, d));
}

struct RunFile {
  std::vector<json::Atom> acts;
  std::int32_t ascension = 0;
  json::Atom build_id;
  json::Atom game_mode;
  json::Atom killed_by_encounter;
  json::Atom killed_by_event;
  std::vector<std::vector<MapPoint>> map_point_history;  // one list per act
  std::vector<json::PackedValue> modifiers;
  json::Atom platform_type;
  std::vector<Player> players;
  std::uint64_t run_time = 0;  // seconds
  std::uint32_t schema_version = 0;
  std::string seed;  // one per run: not worth interning
  std::uint64_t start_time = 0;  // seconds since 1970
  bool was_abandoned = false;
  bool win = false;

  friend bool operator==(const RunFile&, const RunFile&) = default;
};
constexpr auto describe(json::Tag<RunFile>) {
  using R = RunFile;
  constexpr unsigned d = json::defaulted;
  return json::record<R>(
      "RunFile", json::field("acts", &R::acts, d), json::field("ascension", &R::ascension, d),
      json::field("build_id", &R::build_id, d), json::field("game_mode", &R::game_mode, d),
      json::field("killed_by_encounter", &R::killed_by_encounter, d),
      json::field("killed_by_event", &R::killed_by_event, d),
      json::field("map_point_history", &R::map_point_history, d), json::field("modifiers", &R::modifiers, d),
      json::field("platform_type", &R::platform_type, d), json::field("players", &R::players, d),
      json::field("run_time", &R::run_time, d), json::field("schema_version", &R::schema_version, d),
      json::field("seed", &R::seed, d), json::field("start_time", &R::start_time, d),
      json::field("was_abandoned", &R::was_abandoned, d), json::field("win", &R::win, d));
}

enum class RunResult { Win, Loss, Abandon };
constexpr auto describe(json::Tag<RunResult>) {
  return json::enumeration<RunResult>(
      "RunResult", {{RunResult::Win, "win"}, {RunResult::Loss, "loss"}, {RunResult::Abandon, "abandon"}});
}

// A won run is a win even when it was also marked abandoned.
constexpr RunResult run_result(const RunFile& run) {
  if (run.win) return RunResult::Win;
  if (run.was_abandoned) return RunResult::Abandon;
  return RunResult::Loss;
}

// Reads a run file's whole text. The reader is instantiated once, in run_file.cpp, so
// callers do not each compile it; a failure's message ends with " at line L column C".
Result<RunFile> parse_run_file(std::string_view text);

}  // namespace zorv::runfile
