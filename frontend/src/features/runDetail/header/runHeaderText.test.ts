import { describe, expect, it } from "vitest";
import { summary } from "../testFixtures";
import { formatGameMode, modifiersText, resultKey, runCharacterName, shareLink } from "./runHeaderText";

describe("run header texts", () => {
  it("names one character for a solo run and every player's for a multiplayer run", () => {
    const names = { "CHARACTER_SHORT.SILENT": "Silent (fr)" };
    expect(runCharacterName(summary(1, { character: "CHARACTER.SILENT", characters: ["CHARACTER.SILENT", "CHARACTER.DEFECT"] }), names)).toBe("Silent (fr)");
    const three = summary(1, {
      player_count: 3,
      characters: ["CHARACTER.SILENT", "CHARACTER.DEFECT", "CHARACTER.THE_REGENT"],
    });
    expect(runCharacterName(three, names)).toBe("Silent (fr) + Defect + The Regent");
  });

  it.each([
    ["GAME_MODE.DAILY_CLIMB", "Daily Climb"],
    ["custom", "Custom"],
    ["standard", "Standard"],
    ["", null],
  ])("game mode %j → %j", (mode, expected) => {
    expect(formatGameMode(mode)).toBe(expected);
  });

  it("lists modifiers only for a custom run", () => {
    const names = { "MODIFIER.DRAFT": "Brouillon" };
    expect(modifiersText({ game_mode: "custom", modifiers: ["MODIFIER.DRAFT", "MODIFIER.SEALED_DECK"] }, names)).toMatch(/^Brouillon, \S/);
    expect(modifiersText({ game_mode: "standard", modifiers: ["MODIFIER.DRAFT"] }, names)).toBeNull();
    expect(modifiersText({ game_mode: "custom", modifiers: [] }, names)).toBeNull();
  });

  it.each([
    ["win", "win"],
    ["abandon", "abandon"],
    ["loss", "loss"],
    ["timeout", "loss"],
  ])("result %s shows as %s", (result, key) => {
    expect(resultKey(result)).toBe(key);
  });

  it.each([
    ["https://zorv.example", "https://zorv.example/runs/ab12"],
    ["https://zorv.example/", "https://zorv.example/runs/ab12"],
    ["", null],
  ])("share link on %j", (site, expected) => {
    expect(shareLink(site, "ab12")).toBe(expected);
  });
});
