/*
 * Condenses a parsed run into the flat summary that lists and filters use. build_run_summary
 * parses the Steam id once, picks the player with it, and picks the stats entry at each map point
 * with it separately. Ending values come from the final point, while the lowest max HP and the
 * gold total need a pass over all points. Missing data leaves the defaults in place.
 */
#include "core/cache/run_summary.hpp"

#include <algorithm>
#include <utility>

namespace zorv::cache {

namespace {

constexpr std::string_view kNoKiller = "NONE.NONE";

// Wrapping 32-bit addition, done in unsigned arithmetic so an overflow is defined.
std::int32_t add_wrapping(std::int32_t a, std::int32_t b) {
  // For example, INT32_MAX plus 1 gives INT32_MIN.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

json::Atom game_mode_of(const runfile::RunFile& run) {
  // Only "standard" is rewritten; another mode keeps its name even with modifiers.
  if (run.game_mode == "standard" && !run.modifiers.empty()) return "custom";
  return run.game_mode;
}

std::vector<json::Atom> modifier_ids(const runfile::RunFile& run) {
  std::vector<json::Atom> ids;
  for (const json::PackedValue& packed : run.modifiers) {
    const json::Value modifier = packed.value();
    const json::Value* id = modifier.find("id");
    // Modifiers without a text id are left out, so the list can be shorter than the run's.
    if (id != nullptr && id->is_string()) ids.push_back(id->as_string());
  }
  return ids;
}

// A win or an abandoned run names no killer. On a loss an encounter takes precedence over an
// event, and the marker in both gives an empty text.
json::Atom killer_of(const runfile::RunFile& run, runfile::RunResult result) {
  if (result != runfile::RunResult::Loss) return {};
  if (run.killed_by_encounter != kNoKiller) return run.killed_by_encounter;
  if (run.killed_by_event != kNoKiller) return run.killed_by_event;
  return {};
}

// The chosen character goes to the front by an exchange, so the others keep their slots.
std::vector<json::Atom> characters_of(const runfile::RunFile& run, const runfile::Player* chosen) {
  std::vector<json::Atom> characters;
  characters.reserve(run.players.size());
  for (const runfile::Player& player : run.players) characters.push_back(player.character);
  if (chosen != nullptr) {
    const auto it = std::find(characters.begin(), characters.end(), chosen->character);
    // With characters A, B, C and C chosen, the result is C, B, A.
    if (it != characters.end() && it != characters.begin()) std::iter_swap(characters.begin(), it);
  }
  return characters;
}

// Null when the last act has no points, even if earlier acts have some. The pointer refers into
// the run.
const runfile::MapPoint* final_point(const runfile::RunFile& run) {
  if (run.map_point_history.empty() || run.map_point_history.back().empty()) return nullptr;
  return &run.map_point_history.back().back();
}

}  // namespace

std::optional<std::uint64_t> parse_decimal_u64(std::string_view text) {
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint64_t>(c - '0');
    // Tests before multiplying, since unsigned overflow would wrap silently. At
    // 1844674407370955161 a next digit 5 still fits and gives 2^64 - 1, while a 6 is refused.
    if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  return value;
}

// The result points into run.players and is valid only as long as that vector is unchanged.
const runfile::Player* configured_player(const runfile::RunFile& run, std::optional<std::uint64_t> steam_id) {
  if (run.players.empty()) return nullptr;
  if (steam_id) {
    for (const runfile::Player& player : run.players) {
      if (player.id == *steam_id) return &player;
    }
  }
  return &run.players.front();
}

const runfile::PlayerStats* configured_stats(const runfile::MapPoint& point, std::optional<std::uint64_t> steam_id) {
  if (point.player_stats.empty()) return nullptr;
  if (steam_id) {
    for (const runfile::PlayerStats& stats : point.player_stats) {
      if (stats.player_id == *steam_id) return &stats;
    }
  }
  return &point.player_stats.front();
}

RunSummary build_run_summary(const runfile::RunFile& run, std::uint64_t run_key, std::string_view steam_id) {
  const std::optional<std::uint64_t> id = parse_decimal_u64(steam_id);
  const runfile::Player* chosen = configured_player(run, id);

  RunSummary s;
  s.timestamp = run_key;
  if (chosen != nullptr) s.character = chosen->character;
  s.characters = characters_of(run, chosen);
  s.player_count = run.players.size();
  s.ascension = run.ascension;
  s.game_mode = game_mode_of(run);
  s.modifiers = modifier_ids(run);
  s.result = runfile::run_result(run);
  s.killed_by = killer_of(run, s.result);

  const runfile::MapPoint* last = final_point(run);
  // Set whatever the result, so a won run carries the type of its last point as well.
  if (last != nullptr) s.killed_by_type = last->map_point_type;
  s.acts = run.acts;
  s.acts_reached = run.map_point_history.size();
  // Three acts reached select index 2. With none reached the index is 0, which names the run's
  // first act; the bounds test covers a history longer than the act list.
  const std::size_t last_act = s.acts_reached == 0 ? 0 : s.acts_reached - 1;
  if (last_act < run.acts.size()) s.last_act = run.acts[last_act];

  if (const runfile::PlayerStats* stats = last != nullptr ? configured_stats(*last, id) : nullptr) {
    s.final_hp = stats->current_hp;
    s.final_max_hp = stats->max_hp;
    s.final_gold = stats->current_gold;
  }

  std::int32_t gold_out = 0;
  for (const auto& act : run.map_point_history) {
    for (const runfile::MapPoint& point : act) {
      const runfile::PlayerStats* stats = configured_stats(point, id);
      if (stats == nullptr) continue;
      // Points with a max HP of 0 or less do not count: 80, 0, 72, 75 gives 72. If no point
      // qualifies, the value stays none.
      if (stats->max_hp > 0 && (!s.min_max_hp || stats->max_hp < *s.min_max_hp)) s.min_max_hp = stats->max_hp;
      gold_out = add_wrapping(gold_out, stats->gold_spent);
      gold_out = add_wrapping(gold_out, stats->gold_lost);
      gold_out = add_wrapping(gold_out, stats->gold_stolen);
    }
  }
  // Gold gained is worked out backwards, as everything that left plus what remains: 150 spent, 20
  // lost and 99 at the end give 269.
  s.total_gold_gained = add_wrapping(gold_out, s.final_gold);

  s.run_time = run.run_time;
  s.seed = run.seed;
  s.build_id = run.build_id;
  s.win = run.win;
  if (chosen != nullptr) s.badges = chosen->badges;
  return s;
}

}  // namespace zorv::cache
