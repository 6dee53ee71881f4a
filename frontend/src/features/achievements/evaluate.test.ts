import { describe, expect, it } from "vitest";
import { ACHIEVEMENTS } from "./achievements";
import { evaluateAchievements, type AchievementRun, type AchievementStats } from "./evaluate";
import { characterRows, localStart, run, runsOnDays, runsOnOneDay, stats, won } from "./testFixtures";

const COUNTED = ACHIEVEMENTS.filter((a) => a.target !== undefined);

function judge(summary: Partial<AchievementStats> = {}, runs: AchievementRun[] = []) {
  return evaluateAchievements(stats(summary), runs);
}

describe("evaluateAchievements without data", () => {
  it.each([
    ["no summary", null, []],
    ["no runs", stats({ total_runs: 50 }), null],
    ["neither", undefined, undefined],
  ] as const)("with %s answers nothing at all", (_name, summary, runs) => {
    const result = evaluateAchievements(summary, runs);
    expect(result.earned.size).toBe(0);
    expect(result.progress.size).toBe(0);
  });

  it("with no runs earns nothing and shows every counted title at 0 of its target", () => {
    const result = judge();
    expect([...result.earned]).toEqual([]);
    expect(Object.fromEntries(result.progress)).toEqual(
      Object.fromEntries(COUNTED.map((a) => [a.id, { current: 0, target: a.target }])),
    );
  });
});

describe("counted titles", () => {
  it.each<[string, string, Partial<AchievementStats>, AchievementRun[], number, boolean]>([
    ["rookie", "one short", { total_runs: 9 }, [], 9, false],
    ["rookie", "at the target", { total_runs: 10 }, [], 10, true],
    ["veteran", "one short", { total_runs: 99 }, [], 99, false],
    ["legend", "at the target", { total_runs: 500 }, [], 500, true],
    ["thousand", "past the target, capped", { total_runs: 1500 }, [], 1000, true],
    ["explorer", "four characters", { by_character: characterRows(1, 1, 1, 1) }, [], 4, false],
    ["explorer", "four characters and a modded one", { by_character: characterRows(1, 1, 1, 1, 1) }, [], 5, true],
    ["relic_connoisseur", "a relic held by two characters counts once",
      { relic_stats: [...Array.from({ length: 99 }, (_, i) => ({ relic_id: `RELIC.R${i}` })), { relic_id: "RELIC.R0" }] }, [], 99, false],
    ["relic_connoisseur", "100 distinct relics", { relic_stats: Array.from({ length: 100 }, (_, i) => ({ relic_id: `RELIC.R${i}` })) }, [], 100, true],
    ["win_streak_5", "best streak 5", { best_win_streak: 5 }, [], 5, true],
    ["win_streak_10", "best streak 5", { best_win_streak: 5 }, [], 5, false],
    ["ascension_climber", "only wins count, not the highest level played",
      { by_ascension: [{ ascension: 15, wins: 0 }, { ascension: 9, wins: 2 }] }, [], 9, false],
    ["ascension_climber", "a win at 10", { by_ascension: [{ ascension: 3, wins: 1 }, { ascension: 10, wins: 1 }] }, [], 10, true],
    ["ascension_climber", "only losses", { by_ascension: [{ ascension: 12, wins: 0 }] }, [], 0, false],
    ["versatile", "fewer than five characters", { by_character: characterRows(90, 90, 90, 90) }, [], 0, false],
    ["versatile", "the weakest character one short", { by_character: characterRows(50, 19, 40, 30, 25) }, [], 19, false],
    ["versatile", "every character at 20", { by_character: characterRows(20, 21, 40, 30, 25) }, [], 20, true],
    ["dedicated", "29 days, one of them twice", {}, [...runsOnDays(29), run({ timestamp: localStart(2025, 3, 1, 22) })], 29, false],
    ["dedicated", "30 days across a month end", {}, runsOnDays(30, 15), 30, true],
    ["weekend_warrior", "49 on a Saturday, 10 on a Monday", {},
      [...runsOnOneDay(49, 2025, 3, 1), ...runsOnOneDay(10, 2025, 3, 3)], 49, false],
    ["weekend_warrior", "50 over Saturday and Sunday", {},
      [...runsOnOneDay(25, 2025, 3, 1), ...runsOnOneDay(25, 2025, 3, 2)], 50, true],
    ["duelist", "co-op wins only", {},
      [...Array.from({ length: 9 }, () => won({ player_count: 2 })), won(), run({ player_count: 3 })], 9, false],
    ["duelist", "ten co-op wins", {}, Array.from({ length: 10 }, () => won({ player_count: 4 })), 10, true],
    ["dynamic_duo", "ten co-op wins", {}, Array.from({ length: 10 }, () => won({ player_count: 4 })), 10, false],
    ["pantheon", "a lost A10 run does not lift its character", {},
      [...["A", "B", "C", "D"].map((c) => won({ character: c, ascension: 10 })), won({ character: "E", ascension: 9 }), run({ character: "E", ascension: 15 })],
      4, false],
    ["pantheon", "five characters with a won A10 or higher", {},
      [...["A", "B", "C", "D"].map((c) => won({ character: c, ascension: 10 })), won({ character: "E", ascension: 2 }), won({ character: "E", ascension: 14 })],
      5, true],
  ])("%s, %s", (id, _case, summary, runs, current, earned) => {
    const result = judge(summary, runs);
    expect(result.progress.get(id)).toEqual({ current, target: COUNTED.find((a) => a.id === id)!.target });
    expect(result.earned.has(id)).toBe(earned);
  });
});

describe("feats", () => {
  const deck = (size: number, result: string) => ({ deck_sizes: [{ size, result }] });

  it.each<[string, string, Partial<AchievementStats>, AchievementRun[], boolean]>([
    ["perfectionist", "won at full HP", {}, [won({ final_hp: 80, final_max_hp: 80 })], true],
    ["perfectionist", "won one HP short", {}, [won({ final_hp: 79, final_max_hp: 80 })], false],
    ["perfectionist", "lost at full HP", {}, [run({ final_hp: 80, final_max_hp: 80 })], false],
    ["perfectionist", "won with no HP recorded", {}, [won({ final_hp: 0, final_max_hp: 0 })], false],
    ["glass_cannon", "won at exactly 10 %", {}, [won({ final_hp: 8, final_max_hp: 80 })], true],
    ["glass_cannon", "won just above 10 %", {}, [won({ final_hp: 9, final_max_hp: 80 })], false],
    ["glass_cannon", "won at 0 HP", {}, [won({ final_hp: 0, final_max_hp: 80 })], false],
    ["glass_cannon", "lost at 1 HP", {}, [run({ final_hp: 1, final_max_hp: 80 })], false],
    ["pauper", "won with no gold", {}, [won({ final_gold: 0 })], true],
    ["pauper", "lost with no gold", {}, [run({ final_gold: 0 })], false],
    ["midas", "lost with 1000 gold", {}, [run({ final_gold: 1000 })], true],
    ["midas", "won with 999 gold", {}, [won({ final_gold: 999 })], false],
    ["speed_demon", "won in exactly 20 minutes", {}, [won({ run_time: 1500 }), won({ run_time: 1200 })], true],
    ["speed_demon", "won a second too slow", {}, [won({ run_time: 1201 })], false],
    ["speed_demon", "a fast loss", {}, [run({ run_time: 300 }), won({ run_time: 5000 })], false],
    ["marathon", "abandoned after 4 hours", {}, [run({ run_time: 14_400 })], true],
    ["marathon", "a second short of 4 hours", {}, [won({ run_time: 14_399 })], false],
    ["phoenix", "won after dropping to 1 max HP", {}, [won({ min_max_hp: 1 })], true],
    ["phoenix", "lost after dropping to 1 max HP", {}, [run({ min_max_hp: 1 })], false],
    ["phoenix", "won without HP records", {}, [won({ min_max_hp: null })], false],
    ["hoarder", "won with 40 cards", deck(40, "win"), [], true],
    ["hoarder", "won with 40 cards, capitalised result", deck(40, "Win"), [], true],
    ["hoarder", "won with 39 cards", deck(39, "win"), [], false],
    ["hoarder", "lost with 60 cards", deck(60, "loss"), [], false],
    ["minimalist", "won with 15 cards", deck(15, "win"), [], true],
    ["minimalist", "won with 16 cards", deck(16, "win"), [], false],
    ["minimalist", "won with an empty deck", deck(0, "win"), [], false],
    ["minimalist", "abandoned with 10 cards", deck(10, "abandon"), [], false],
    ["streamer", "10 runs on one day", {}, runsOnOneDay(10, 2025, 3, 5), true],
    ["streamer", "9 runs on one day and one just after midnight", {},
      [...runsOnOneDay(9, 2025, 3, 5), run({ timestamp: localStart(2025, 3, 6, 0, 1) })], false],
  ])("%s, %s", (id, _case, summary, runs, earned) => {
    const result = judge(summary, runs);
    expect(result.earned.has(id)).toBe(earned);
    expect(result.progress.has(id)).toBe(false);
  });
});

it("can earn every title but the one the hosted service reports", () => {
  const characters = ["A", "B", "C", "D", "E"];
  const summary: Partial<AchievementStats> = {
    total_runs: 1000,
    best_win_streak: 10,
    by_character: characterRows(200, 200, 200, 200, 200),
    by_ascension: [{ ascension: 10, wins: 5 }],
    deck_sizes: [{ size: 45, result: "win" }, { size: 12, result: "win" }],
    relic_stats: Array.from({ length: 100 }, (_, i) => ({ relic_id: `RELIC.R${i}` })),
  };
  const runs = [
    ...runsOnDays(30),
    ...runsOnOneDay(50, 2025, 3, 8),
    ...Array.from({ length: 50 }, () => won({ player_count: 2 })),
    ...characters.map((character) => won({ character, ascension: 10 })),
    won({ final_hp: 80, final_max_hp: 80, final_gold: 0, run_time: 900, min_max_hp: 1 }),
    won({ final_hp: 5, final_max_hp: 80 }),
    run({ final_gold: 1200, run_time: 20_000 }),
  ];
  const { earned } = judge(summary, runs);
  expect([...earned].sort()).toEqual(ACHIEVEMENTS.map((a) => a.id).filter((id) => id !== "iron_will").sort());
});
