// The one-line run summary: the configured player rule, the derived values and their
// edge cases, and the JSON form with its two left-out keys.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/cache/run_summary.hpp"
#include "core/json/record.hpp"
#include "core/runfile/run_file.hpp"

namespace zorv::cache {
namespace {

using runfile::RunFile;
using runfile::RunResult;

// A text that does not parse fails the test but still yields a default run, so the caller can go
// on without touching a missing value.
RunFile parse(const std::string& text) {
  auto run = runfile::parse_run_file(text);
  EXPECT_TRUE(run.ok()) << run.error();
  return run.ok() ? *run : RunFile{};
}

// Two players; the second (id 76561198000000002) holds the badge. Each point has a stats
// entry per player, the second player's listed first at the final point so that the
// Steam id, not the position, decides.
const char* const kCoopRun = R"({
  "acts": ["ACT.ONE", "ACT.TWO", "ACT.THREE"], "ascension": 7, "build_id": "v0.9.3",
  "game_mode": "standard", "killed_by_encounter": "ENC.BOSS", "killed_by_event": "NONE.NONE",
  "modifiers": [], "run_time": 1234, "seed": "ABC", "win": false, "was_abandoned": false,
  "players": [
    {"id": 1, "character": "CHARACTER.IRONCLAD", "badges": []},
    {"id": 76561198000000002, "character": "CHARACTER.SILENT",
     "badges": [{"id": "BADGE.X", "rarity": "gold"}]}],
  "map_point_history": [
    [{"map_point_type": "monster", "player_stats": [
        {"player_id": 1, "current_hp": 70, "max_hp": 80, "current_gold": 99, "gold_spent": 1000},
        {"player_id": 76561198000000002, "current_hp": 50, "max_hp": 66, "current_gold": 10,
         "gold_spent": 100, "gold_lost": 20}]}],
    [{"map_point_type": "shop", "player_stats": []},
     {"map_point_type": "boss", "player_stats": [
        {"player_id": 76561198000000002, "current_hp": 0, "max_hp": 61, "current_gold": 50,
         "gold_stolen": 5},
        {"player_id": 1, "current_hp": 9, "max_hp": 90, "current_gold": 7}]}]]
})";

TEST(RunSummary, ConfiguredPlayerRuleWithSteamIdOfTheSecondPlayer) {
  const RunSummary s = build_run_summary(parse(kCoopRun), 1700000000, "76561198000000002");
  EXPECT_EQ(s.timestamp, 1700000000u);
  EXPECT_EQ(s.character, "CHARACTER.SILENT");
  // The chosen player's character is moved to the front, although that player is second in the
  // file.
  EXPECT_EQ(s.characters, (std::vector<json::Atom>{"CHARACTER.SILENT", "CHARACTER.IRONCLAD"}));
  EXPECT_EQ(s.player_count, 2u);
  EXPECT_EQ(s.ascension, 7);
  EXPECT_EQ(s.game_mode, "standard");
  EXPECT_EQ(s.result, RunResult::Loss);
  // The encounter names the killer here; NONE.NONE in the event field stands for no event.
  EXPECT_EQ(s.killed_by, "ENC.BOSS");
  // Taken from the type of the final map point, not from the encounter's id.
  EXPECT_EQ(s.killed_by_type, "boss");
  // Counts the act lists in the history, not the three acts named by the run. The last act is then
  // the second name.
  EXPECT_EQ(s.acts_reached, 2u);
  EXPECT_EQ(s.last_act, "ACT.TWO");
  EXPECT_EQ(s.final_hp, 0);
  EXPECT_EQ(s.final_max_hp, 61);
  // The chosen player's maximum goes from 66 to 61; the shop between them has no stats and is
  // passed over.
  EXPECT_EQ(s.min_max_hp, std::optional<std::int32_t>(61));
  EXPECT_EQ(s.final_gold, 50);
  // The 10 gold held at the first point is not added: gold in hand counts at the final point only,
  // while spent, lost and stolen gold is summed over all points.
  EXPECT_EQ(s.total_gold_gained, 175);  // 50 + 100 spent + 20 lost + 5 stolen
  EXPECT_EQ(s.run_time, 1234u);
  EXPECT_EQ(s.seed, "ABC");
  EXPECT_EQ(s.build_id, "v0.9.3");
  ASSERT_EQ(s.badges.size(), 1u);
  EXPECT_EQ(s.badges[0].id, "BADGE.X");
}

TEST(RunSummary, SteamIdThatMatchesNoPlayerOrDoesNotReadFallsBackToFirstEntries) {
  // "999" is a readable number that belongs to no player. The others do not read at all; the long
  // one is 2^64, one more than 64 bits can hold. Both kinds must lead to the same fallback.
  for (const char* steam_id : {"", "999", "+", "-1", "1x", "18446744073709551616", " 1"}) {
    SCOPED_TRACE(steam_id);
    const RunSummary s = build_run_summary(parse(kCoopRun), 5, steam_id);
    EXPECT_EQ(s.character, "CHARACTER.IRONCLAD");
    EXPECT_EQ(s.characters, (std::vector<json::Atom>{"CHARACTER.IRONCLAD", "CHARACTER.SILENT"}));
    // Badges come from the first player as well, who has none.
    EXPECT_TRUE(s.badges.empty());
    // The first stats entry of each point, whoever it belongs to.
    EXPECT_EQ(s.final_hp, 0);
    EXPECT_EQ(s.final_gold, 50);
    EXPECT_EQ(s.min_max_hp, std::optional<std::int32_t>(61));
    // The first point lists player 1 first, with 1000 spent. The final point lists the second
    // player first, with 50 in hand and 5 stolen. The sum therefore mixes two players.
    EXPECT_EQ(s.total_gold_gained, 50 + 1000 + 5);
  }
  // "+1" reads as 1: the first player by id, and its own stats entries.
  const RunSummary plus = build_run_summary(parse(kCoopRun), 5, "+1");
  // Player 1 is listed second at the final point, so 9 can only be found through the id. The
  // smallest maximum is 80 from the first point, not the final 90.
  EXPECT_EQ(plus.final_hp, 9);
  EXPECT_EQ(plus.min_max_hp, std::optional<std::int32_t>(80));
}

TEST(RunSummary, CharactersAreExchangedNotRotated) {
  RunFile run;
  for (const char* character : {"A", "B", "C"}) {
    run.players.emplace_back();
    run.players.back().character = character;
    // The size already includes the new player, so the ids are 1, 2 and 3.
    run.players.back().id = run.players.size();
  }
  // C changes places with A and B stays put. A rotation would give C, A, B.
  EXPECT_EQ(build_run_summary(run, 1, "3").characters, (std::vector<json::Atom>{"C", "B", "A"}));
  // The same character twice, the chosen player second: its first equal entry is already first.
  run.players[1].character = "A";
  // The place to exchange is found by character, not by player: the first "A" is at the front
  // already, so nothing moves.
  EXPECT_EQ(build_run_summary(run, 1, "2").characters, (std::vector<json::Atom>{"A", "A", "C"}));
}

TEST(RunSummary, ResultAndKillerTable) {
  struct Case {
    bool win;
    bool abandoned;
    const char* encounter;
    const char* event;
    RunResult result;
    const char* killed_by;
  };
  // A win outranks the abandoned flag, and neither a won nor an abandoned run names a killer. For
  // a loss, only the exact text NONE.NONE passes the question on to the event. An empty encounter
  // is taken as it stands and leaves the killer empty even though an event is given.
  const Case cases[] = {
      {true, true, "ENC.A", "EV.B", RunResult::Win, ""},
      {false, true, "ENC.A", "EV.B", RunResult::Abandon, ""},
      {false, false, "ENC.A", "EV.B", RunResult::Loss, "ENC.A"},
      {false, false, "NONE.NONE", "EV.B", RunResult::Loss, "EV.B"},
      {false, false, "NONE.NONE", "NONE.NONE", RunResult::Loss, ""},
      {false, false, "", "EV.B", RunResult::Loss, ""},
      {false, false, "none.none", "EV.B", RunResult::Loss, "none.none"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.encounter) + " / " + c.event);
    RunFile run;
    run.win = c.win;
    run.was_abandoned = c.abandoned;
    run.killed_by_encounter = c.encounter;
    run.killed_by_event = c.event;
    const RunSummary s = build_run_summary(run, 1, "");
    EXPECT_EQ(s.result, c.result);
    EXPECT_EQ(s.win, c.win);
    EXPECT_EQ(s.killed_by, c.killed_by);
  }
}

TEST(RunSummary, GameModeAndModifiersTable) {
  struct Case {
    const char* run;
    const char* game_mode;
    std::vector<json::Atom> modifiers;
  };
  // Only the exact mode "standard" turns into "custom", and only if the modifier list has
  // elements. What decides is the number of elements, not the number of ids read from them. Other
  // modes, such as "daily" or "Standard", are kept as written.
  const Case cases[] = {
      {R"({"game_mode": "standard", "modifiers": [{"id": "MOD.A"}]})", "custom", {"MOD.A"}},
      {R"({"game_mode": "standard", "modifiers": []})", "standard", {}},
      {R"({"game_mode": "daily", "modifiers": [{"id": "MOD.A"}, {"id": "MOD.B"}]})", "daily", {"MOD.A", "MOD.B"}},
      // Elements without a string id are left out, yet still make a standard run custom.
      {R"({"game_mode": "standard", "modifiers": ["MOD.PLAIN", {"id": 3}, {"name": "x"}, null]})", "custom", {}},
      {R"({"game_mode": "Standard", "modifiers": [{"id": "MOD.A"}]})", "Standard", {"MOD.A"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.run);
    const RunSummary s = build_run_summary(parse(c.run), 1, "");
    EXPECT_EQ(s.game_mode, c.game_mode);
    EXPECT_EQ(s.modifiers, c.modifiers);
  }
}

TEST(RunSummary, HistoryShapesTable) {
  struct Case {
    const char* name;
    const char* run;
    // This is the number of act lists, empty ones included, so it may be larger than the number of
    // named acts.
    std::uint64_t acts_reached;
    const char* last_act;
    const char* killed_by_type;
    std::int32_t final_hp;
    // Unset when no stats entry has a maximum above 0; such values are skipped and do not count as
    // the minimum.
    std::optional<std::int32_t> min_max_hp;
  };
  // The last act is the name at position acts_reached - 1. With nothing reached, the first name is
  // used if there is one; with 3 reached and 2 names, the result is empty. Killer type and final
  // hp look only at the last point of the last act list, so an empty list there gives "" and 0.
  // The smallest maximum still covers the earlier points, which is where the 40 and the 30 come
  // from.
  const Case cases[] = {
      {"empty history", R"({"acts": ["A1", "A2"], "map_point_history": []})", 0, "A1", "", 0, std::nullopt},
      {"empty history, no acts", R"({"map_point_history": []})", 0, "", "", 0, std::nullopt},
      {"more act lists than acts", R"({"acts": ["A1", "A2"], "map_point_history": [[], [], []]})", 3, "", "", 0,
       std::nullopt},
      {"empty last act list", R"({"acts": ["A1", "A2"], "map_point_history": [
         [{"map_point_type": "elite", "player_stats": [{"current_hp": 5, "max_hp": 40}]}], []]})",
       2, "A2", "", 0, 40},
      {"max hp never above 0", R"({"acts": ["A1"], "map_point_history": [[
         {"map_point_type": "monster", "player_stats": [{"current_hp": 3, "max_hp": 0}]},
         {"map_point_type": "rest", "player_stats": [{"current_hp": 4, "max_hp": -2}]}]]})",
       1, "A1", "rest", 4, std::nullopt},
      {"final point without stats", R"({"acts": ["A1"], "map_point_history": [[
         {"map_point_type": "monster", "player_stats": [{"current_hp": 3, "max_hp": 30}]},
         {"map_point_type": "ancient", "player_stats": []}]]})",
       1, "A1", "ancient", 0, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RunSummary s = build_run_summary(parse(c.run), 1, "");
    EXPECT_EQ(s.acts_reached, c.acts_reached);
    EXPECT_EQ(s.last_act, c.last_act);
    EXPECT_EQ(s.killed_by_type, c.killed_by_type);
    EXPECT_EQ(s.final_hp, c.final_hp);
    EXPECT_EQ(s.min_max_hp, c.min_max_hp);
  }
}

TEST(RunSummary, NoPlayersStillReadsTheFirstStatsEntries) {
  // The run has no players at all, so the character, the list of characters and the badges have no
  // source. The history is read regardless.
  const RunSummary s = build_run_summary(parse(R"({"acts": ["A1"], "map_point_history": [[
      {"map_point_type": "boss", "player_stats": [{"player_id": 9, "current_hp": 12, "max_hp": 70,
       "current_gold": 3, "gold_spent": 4}]}]]})"),
                                         42, "9");
  EXPECT_EQ(s.character, "");
  EXPECT_TRUE(s.characters.empty());
  EXPECT_EQ(s.player_count, 0u);
  EXPECT_TRUE(s.badges.empty());
  EXPECT_EQ(s.final_hp, 12);
  EXPECT_EQ(s.final_max_hp, 70);
  EXPECT_EQ(s.total_gold_gained, 7);
  // Fixes the order of the keys and the lowercase result. The first-clear mark and the badges are
  // absent here, whereas the other empty values are written out.
  EXPECT_EQ(json::write_compact(s),
            R"({"timestamp":42,"character":"","characters":[],"player_count":0,"ascension":0,"game_mode":"",)"
            R"("modifiers":[],"result":"loss","killed_by":"","killed_by_type":"boss","acts":["A1"],)"
            R"("acts_reached":1,"last_act":"A1","final_hp":12,"final_max_hp":70,"min_max_hp":70,"final_gold":3,)"
            R"("total_gold_gained":7,"run_time":0,"seed":"","build_id":"","win":false})");
}

TEST(RunSummary, GoldSumWrapsAt32Bits) {
  RunFile run;
  run.map_point_history.resize(1);
  runfile::MapPoint point;
  point.player_stats.resize(1);
  // Spent and lost gold already pass the 32-bit limit at this one point, before the final point is
  // added.
  point.player_stats[0].gold_spent = 2147483647;
  point.player_stats[0].gold_lost = 1;
  run.map_point_history[0].push_back(point);
  // The history holds its own copy of the first point, so the same variable can be cleared and
  // reused for the second.
  point.player_stats[0] = {};
  point.player_stats[0].current_gold = 10;
  point.player_stats[0].gold_stolen = -3;
  run.map_point_history[0].push_back(point);
  // 2^31 - 1 + 1 wraps to -2^31; then -3 and the final 10.
  EXPECT_EQ(build_run_summary(run, 1, "").total_gold_gained, -2147483648 + 7);
}

TEST(RunSummary, JsonWritesFirstClearAndBadgesOnlyWhenSet) {
  RunSummary s = build_run_summary(parse(kCoopRun), 7, "76561198000000002");
  const std::string with_badges = json::write_compact(s);
  EXPECT_EQ(with_badges.find("first_ascension_clear"), std::string::npos);
  // Badges follow `win` and close the object, as the braces at the end of the searched text show.
  EXPECT_NE(with_badges.find(R"("win":false,"badges":[{"id":"BADGE.X","rarity":"gold"}]})"), std::string::npos)
      << with_badges;

  s.first_ascension_clear = true;
  s.badges.clear();
  s.min_max_hp.reset();
  const std::string marked = json::write_compact(s);
  // An unset smallest maximum is written as null and keeps its key, unlike the two keys that are
  // left out.
  EXPECT_NE(marked.find(R"("min_max_hp":null,)"), std::string::npos) << marked;
  // The expected ending is exactly 41 characters long, so this number must change along with the
  // text.
  EXPECT_EQ(marked.substr(marked.size() - 41), R"("win":false,"first_ascension_clear":true})");
}

TEST(SteamIdText, ReadsAsUnsigned64BitDecimal) {
  EXPECT_EQ(parse_decimal_u64("0"), std::optional<std::uint64_t>(0));
  // A single plus sign and leading zeros are accepted and do not affect the value.
  EXPECT_EQ(parse_decimal_u64("+007"), std::optional<std::uint64_t>(7));
  EXPECT_EQ(parse_decimal_u64("18446744073709551615"), std::optional<std::uint64_t>(UINT64_MAX));
  // The whole text must be digits after the optional plus, so a trailing space or a fraction
  // spoils it. The value 2^64 is refused rather than wrapped to 0, which would otherwise pass as a
  // valid id.
  for (const char* bad : {"", "+", "-", "-5", "++1", "1 ", "0x10", "18446744073709551616", "1.0"}) {
    EXPECT_EQ(parse_decimal_u64(bad), std::nullopt) << bad;
  }
}

}  // namespace
}  // namespace zorv::cache
