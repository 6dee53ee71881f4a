import { describe, expect, it } from "vitest";
import { runSummary } from "./cloudTestSupport";
import { UPLOAD_MODES, buildRunUploadRecord, uploadModeOf, type UploadMode } from "./uploadRecord";

const RECORD_ORDER = [
  "user_id",
  "seed",
  "character",
  "characters",
  "player_count",
  "ascension",
  "game_mode",
  "result",
  "killed_by",
  "killed_by_type",
  "last_act",
  "acts_reached",
  "final_hp",
  "final_max_hp",
  "final_gold",
  "total_gold_gained",
  "run_time",
  "build_id",
  "start_time",
  "visibility",
];

describe("buildRunUploadRecord", () => {
  const summary = runSummary(1_741_000_000);

  it("sends the shared fields in their fixed order, the run key as start_time, and nothing else", () => {
    const record = buildRunUploadRecord({ summary }, "user-1", "anonymous");
    expect(Object.keys(record)).toEqual(RECORD_ORDER);
    expect(record).toEqual({
      user_id: "user-1",
      seed: "SEED1741000000",
      character: "CHARACTER.SILENT",
      characters: ["CHARACTER.SILENT", "CHARACTER.DEFECT"],
      player_count: 2,
      ascension: 7,
      game_mode: "custom",
      result: "loss",
      killed_by: "ENCOUNTER.GREMLIN_NOB_ELITE",
      killed_by_type: "elite",
      last_act: "ACT.HIVE",
      acts_reached: 2,
      final_hp: 0,
      final_max_hp: 72,
      final_gold: 50,
      total_gold_gained: 175,
      run_time: 2712,
      build_id: "v0.98.1",
      start_time: 1_741_000_000,
      visibility: "anonymous",
    });
  });

  it("uploads publicly when no mode is given", () => {
    expect(buildRunUploadRecord({ summary }, "u").visibility).toBe("public");
  });
});

describe("upload modes", () => {
  it("lists the modes in picker order", () => {
    expect(UPLOAD_MODES).toEqual(["public", "anonymous", "private"]);
  });

  it.each<[string, { upload_mode?: unknown } | null, UploadMode]>([
    ["public profile", { upload_mode: "public" }, "public"],
    ["anonymous profile", { upload_mode: "anonymous" }, "anonymous"],
    ["private profile", { upload_mode: "private" }, "private"],
    ["no choice yet", { upload_mode: null }, "private"],
    ["column missing", {}, "private"],
    ["unknown value", { upload_mode: "PUBLIC" }, "private"],
    ["no profile", null, "private"],
  ])("%s shares as %s", (_name, profile, mode) => {
    expect(uploadModeOf(profile)).toBe(mode);
  });
});
