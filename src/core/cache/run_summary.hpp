#pragma once
// The one-line view of a run for the configured player, and the rule that picks that
// player out of a co-op run. A summary owns copies of everything it shows, so it outlives
// the run file it was built from.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/atom.hpp"
#include "core/json/record.hpp"
#include "core/runfile/items.hpp"
#include "core/runfile/map_point.hpp"
#include "core/runfile/run_file.hpp"

namespace zorv::cache {

// Its texts are atoms like the run's own: a summary is held twice per run (in the map and
// in the sorted list), and all but the seed repeat across runs.
struct RunSummary {
  std::uint64_t timestamp = 0;  // the run key
  json::Atom character;
  std::vector<json::Atom> characters;  // the configured player's character first
  std::uint64_t player_count = 0;
  std::int32_t ascension = 0;
  json::Atom game_mode;  // "custom" for a standard run with modifiers
  std::vector<json::Atom> modifiers;
  runfile::RunResult result = runfile::RunResult::Loss;
  json::Atom killed_by;
  json::Atom killed_by_type;
  std::vector<json::Atom> acts;
  std::uint64_t acts_reached = 0;
  json::Atom last_act;
  std::int32_t final_hp = 0;
  std::int32_t final_max_hp = 0;
  std::optional<std::int32_t> min_max_hp;
  std::int32_t final_gold = 0;
  std::int32_t total_gold_gained = 0;
  std::uint64_t run_time = 0;  // seconds
  std::string seed;
  json::Atom build_id;
  bool win = false;
  bool first_ascension_clear = false;  // only ever set on the copies a run page hands out
  std::vector<runfile::Badge> badges;

  friend bool operator==(const RunSummary&, const RunSummary&) = default;
};
constexpr auto describe(json::Tag<RunSummary>) {
  using S = RunSummary;
  constexpr unsigned d = json::defaulted;
  return json::record<S>(
      "RunSummary", json::field("timestamp", &S::timestamp, d), json::field("character", &S::character, d),
      json::field("characters", &S::characters, d), json::field("player_count", &S::player_count, d),
      json::field("ascension", &S::ascension, d), json::field("game_mode", &S::game_mode, d),
      json::field("modifiers", &S::modifiers, d), json::field("result", &S::result, d),
      json::field("killed_by", &S::killed_by, d), json::field("killed_by_type", &S::killed_by_type, d),
      json::field("acts", &S::acts, d), json::field("acts_reached", &S::acts_reached, d),
      json::field("last_act", &S::last_act, d), json::field("final_hp", &S::final_hp, d),
      json::field("final_max_hp", &S::final_max_hp, d), json::field("min_max_hp", &S::min_max_hp),
      json::field("final_gold", &S::final_gold, d), json::field("total_gold_gained", &S::total_gold_gained, d),
      json::field("run_time", &S::run_time, d), json::field("seed", &S::seed, d),
      json::field("build_id", &S::build_id, d), json::field("win", &S::win, d),
      json::field("first_ascension_clear", &S::first_ascension_clear, d | json::skip_if_default),
      json::field("badges", &S::badges, d | json::skip_if_empty));
}

// Which file a cached run was read from, and that file's identity and times as they were
// just before the read: a rescan of the folder reloads only files whose stamp changed.
struct FileStamp {
  std::filesystem::path path;
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::int64_t size = -1;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;

  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// A parsed run shared between the cache and the copies queries hand out: the run file is
// never changed after loading, so sharing it is as good as a deep copy.
struct CachedRun {
  std::shared_ptr<const runfile::RunFile> run;
  RunSummary summary;
  FileStamp source = {};  // empty when unknown: a rescan then reads the file again
};

// Decimal text as an unsigned 64-bit number: an optional "+" then one or more ASCII
// digits, below 2^64. Anything else (empty, a sign alone, "-", spaces, overflow) is none.
std::optional<std::uint64_t> parse_decimal_u64(std::string_view text);

// The configured player of a run: the first player whose id equals `steam_id` (none
// matches nothing), else the first player; nullptr when the run has no players.
const runfile::Player* configured_player(const runfile::RunFile& run, std::optional<std::uint64_t> steam_id);

// The configured player's entry at a map point, chosen by the Steam id alone (not by the
// chosen player): the first entry whose player_id equals it, else the first entry;
// nullptr when the point has no stats.
const runfile::PlayerStats* configured_stats(const runfile::MapPoint& point, std::optional<std::uint64_t> steam_id);

// `steam_id` is the configuration's text (empty for a custom run folder). Cannot fail.
RunSummary build_run_summary(const runfile::RunFile& run, std::uint64_t run_key, std::string_view steam_id);

}  // namespace zorv::cache
