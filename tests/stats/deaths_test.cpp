/*
 * Checks how ended runs and the damage taken in fights are tallied into statistics rows. A test
 * feeds a DeathTallies one run or one map point at a time, then has it write its rows into an
 * empty StatsSummary and compares them. Ends of runs and fight damage are counted and built by
 * separate calls, so a test can use one half without the other. Small builders supply the input
 * with just the fields the tallies need.
 */
#include "core/stats/deaths.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace zorv::stats {
namespace {

using runfile::RunResult;

// The win flag is not set here, so the tallies have to judge a run by its result.
cache::RunSummary ended(RunResult result, std::string character, std::string killer, std::string type, std::string act,
                        std::int32_t final_max_hp) {
  cache::RunSummary summary;
  summary.result = result;
  summary.character = std::move(character);
  summary.killed_by = std::move(killer);
  summary.killed_by_type = std::move(type);
  summary.last_act = std::move(act);
  summary.final_max_hp = final_max_hp;
  return summary;
}

// Wins add nothing to any list. Killers and deaths by act count losses, while the HP list also
// takes abandoned runs. That is why the abandon at 72 HP, though it names the same killer, is
// missing from the count of 2 below.
TEST(DeathTallies, KillersActsAndHpAtDeath) {
  DeathTallies tallies;
  for (const cache::RunSummary& summary : {
           ended(RunResult::Loss, "CHARACTER.Z", "ENCOUNTER.X", "boss", "ACT.Y", 70),
           ended(RunResult::Win, "CHARACTER.Z", "ENCOUNTER.X", "boss", "ACT.Y", 99),
           ended(RunResult::Loss, "CHARACTER.W", "ENCOUNTER.X", "boss", "ACT.Y", 71),
           ended(RunResult::Abandon, "CHARACTER.Z", "ENCOUNTER.X", "boss", "ACT.Y", 72),
           ended(RunResult::Loss, "CHARACTER.Z", "ENCOUNTER.X", "boss", "ACT.Y", 73),
           // No killer, but the act is known.
           ended(RunResult::Loss, "CHARACTER.Z", "", "", "ACT.Y", 74),
           // A killer without an act is a killer all the same, in no act.
           ended(RunResult::Loss, "CHARACTER.Z", "EVENT.Q", "unknown", "", 75),
           ended(RunResult::Abandon, "", "", "", "", 76),
       }) {
    tallies.count_end(summary);
  }
  StatsSummary out;
  tallies.build_deaths(out);

  EXPECT_EQ(out.top_killed_by.size(), 3u);
  ASSERT_FALSE(out.top_killed_by.empty());
  // The losses at 70 and 73 HP share killer, character and act and form one row of 2. The loss at
  // 71 has another character and so gets a row of its own.
  EXPECT_EQ(out.top_killed_by[0], (KilledByRow{"ENCOUNTER.X", "boss", 2, "CHARACTER.Z", "ACT.Y"}));
  // These two rows tie at one death each, so they are searched for without fixing their order.
  for (const KilledByRow& row : {KilledByRow{"ENCOUNTER.X", "boss", 1, "CHARACTER.W", "ACT.Y"},
                                 KilledByRow{"EVENT.Q", "unknown", 1, "CHARACTER.Z", ""}}) {
    EXPECT_NE(std::find(out.top_killed_by.begin(), out.top_killed_by.end(), row), out.top_killed_by.end())
        << row.name << " " << row.character;
  }
  // Characters are pooled here: the losses at 70, 71 and 73 HP make the 3. The loss without a
  // killer keeps an empty type, which sorts before "boss", and the loss without an act has no row.
  EXPECT_EQ(out.deaths_by_act, (std::vector<ActDeathRow>{{"ACT.Y", "", 1}, {"ACT.Y", "boss", 3}}));
  // One row per loss or abandon, carrying final_max_hp in the order counted, even where killer and
  // act are both empty.
  EXPECT_EQ(out.death_hp, (std::vector<DeathHpRow>{
                              {70, "loss"},
                              {71, "loss"},
                              {72, "abandon"},
                              {73, "loss"},
                              {74, "loss"},
                              {75, "loss"},
                              {76, "abandon"},
                          }));
}

// A win adds nothing even when it carries a killer and an act.
TEST(DeathTallies, NothingEndedNothingCounted) {
  DeathTallies tallies;
  tallies.count_end(ended(RunResult::Win, "CHARACTER.Z", "ENCOUNTER.X", "boss", "ACT.Y", 80));
  StatsSummary out;
  tallies.build_deaths(out);
  EXPECT_TRUE(out.top_killed_by.empty());
  EXPECT_TRUE(out.deaths_by_act.empty());
  EXPECT_TRUE(out.death_hp.empty());
}

// A missing model id and an empty one are different inputs, so the parameter is optional.
runfile::Room room(std::optional<std::string> model_id, std::vector<std::string> monsters = {}) {
  runfile::Room r;
  r.model_id = std::move(model_id);
  r.monster_ids.assign(monsters.begin(), monsters.end());
  return r;
}

runfile::MapPoint point(std::string type, std::vector<runfile::Room> rooms) {
  runfile::MapPoint p;
  p.map_point_type = std::move(type);
  p.rooms = std::move(rooms);
  return p;
}

runfile::PlayerStats hurt(std::int32_t damage) {
  runfile::PlayerStats entry;
  entry.damage_taken = damage;
  return entry;
}

std::vector<EncounterDamageRow> damage_rows(DeathTallies& tallies) {
  StatsSummary out;
  tallies.build_damage(out);
  return out.damage_taken_by_encounter;
}

struct NamingCase {
  runfile::Room room;
  std::optional<std::string> name;  // none: the fight is not counted
};

// An id that starts with "ENCOUNTER." or "EVENT." is kept, and any other gets "ENCOUNTER." put in
// front. The dot is part of the prefix, so a bare "EVENT" becomes "ENCOUNTER.EVENT". A missing or
// empty id falls back to the first monster, and with no monster either the fight is dropped.
TEST(EncounterDamage, NamedFromTheFirstRoom) {
  const NamingCase cases[] = {
      {room("ENCOUNTER.A", {"M9"}), "ENCOUNTER.A"},
      {room("EVENT.B"), "EVENT.B"},
      {room("B"), "ENCOUNTER.B"},
      {room("encounter.C"), "ENCOUNTER.encounter.C"},  // prefixes are case-sensitive
      {room("EVENT"), "ENCOUNTER.EVENT"},
      {room("ENCOUNTER"), "ENCOUNTER.ENCOUNTER"},
      {room(std::nullopt, {"M1", "M2"}), "ENCOUNTER.M1"},
      {room("", {"M1", "M2"}), "ENCOUNTER.M1"},
      {room(std::nullopt), std::nullopt},
      {room(""), std::nullopt},
  };
  for (const NamingCase& c : cases) {
    SCOPED_TRACE(c.room.model_id.value_or("(no model id)"));
    // Fresh tallies per case, since cases that resolve to the same name would otherwise add up in
    // one row.
    DeathTallies tallies;
    // Only the first room names the node.
    tallies.count_damage(point("monster", {c.room, room("ENCOUNTER.SECOND")}), hurt(3));
    const std::vector<EncounterDamageRow> rows = damage_rows(tallies);
    if (!c.name) {
      EXPECT_TRUE(rows.empty());
      continue;
    }
    ASSERT_EQ(rows.size(), 1u);
    // The row lists the first room's monsters whether the name came from the model id or from a
    // monster.
    EXPECT_EQ(rows[0], (EncounterDamageRow{*c.name, "monster", 3.0, 3, 1,
                                           {c.room.monster_ids.begin(), c.room.monster_ids.end()}}));
  }
}

// A fight needs damage above zero, a node other than "ancient" and at least one room. The average
// of 7.0 over a count of 1 shows that the harmless fight is left out of the divisor too; counting
// it would give 3.5.
TEST(EncounterDamage, OnlyFightsThatHurtOutsideAncientsCount) {
  DeathTallies tallies;
  tallies.count_damage(point("monster", {room("ENCOUNTER.A")}), hurt(7));
  tallies.count_damage(point("monster", {room("ENCOUNTER.A")}), hurt(0));
  tallies.count_damage(point("monster", {room("ENCOUNTER.A")}), hurt(-4));
  tallies.count_damage(point("ancient", {room("ENCOUNTER.A")}), hurt(50));
  tallies.count_damage(point("ancient", {room("EVENT.ANCIENT")}), hurt(50));
  tallies.count_damage(point("elite", {}), hurt(50));
  EXPECT_EQ(damage_rows(tallies), (std::vector<EncounterDamageRow>{{"ENCOUNTER.A", "monster", 7.0, 7, 1, {}}}));

  // Only the exact kind "ancient" is excluded.
  DeathTallies other_kind;
  other_kind.count_damage(point("Ancient", {room("EVENT.ANCIENT")}), hurt(2));
  EXPECT_EQ(damage_rows(other_kind), (std::vector<EncounterDamageRow>{{"EVENT.ANCIENT", "Ancient", 2.0, 2, 1, {}}}));
}

// Fights pool by name across node kinds, and also when the name was derived from a monster: 4 + 5
// + 5 = 14 over 3 fights. "monster" is reported because it occurs twice against one "elite". The
// monster list comes from the first counted fight, so M3 and M4 do not appear. Rows run from the
// highest average down.
TEST(EncounterDamage, SumsAveragesAndTheUsualNodeKind) {
  DeathTallies tallies;
  // A fight that did not hurt does not fix the monsters either.
  tallies.count_damage(point("elite", {room("ENCOUNTER.A", {"X"})}), hurt(0));
  tallies.count_damage(point("monster", {room("ENCOUNTER.A", {"M1", "M2"})}), hurt(4));
  tallies.count_damage(point("elite", {room("ENCOUNTER.A", {"M3"})}), hurt(5));
  tallies.count_damage(point("monster", {room(std::nullopt, {"A", "M4"})}), hurt(5));
  tallies.count_damage(point("boss", {room("ENCOUNTER.B", {"BOSS"})}), hurt(30));
  EXPECT_EQ(damage_rows(tallies), (std::vector<EncounterDamageRow>{
                                      {"ENCOUNTER.B", "boss", 30.0, 30, 1, {"BOSS"}},
                                      {"ENCOUNTER.A", "monster", 4.666666666666667, 14, 3, {"M1", "M2"}},
                                  }));
}

// With one fight of each kind either may be reported, but the two must still share a single row.
TEST(EncounterDamage, TiedNodeKindsReportOneOfThem) {
  DeathTallies tallies;
  tallies.count_damage(point("monster", {room("ENCOUNTER.A")}), hurt(1));
  tallies.count_damage(point("elite", {room("ENCOUNTER.A")}), hurt(1));
  const std::vector<EncounterDamageRow> rows = damage_rows(tallies);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_TRUE(rows[0].encounter_type == "monster" || rows[0].encounter_type == "elite") << rows[0].encounter_type;
  EXPECT_EQ(rows[0].encounter_count, 2u);
}

}  // namespace
}  // namespace zorv::stats
