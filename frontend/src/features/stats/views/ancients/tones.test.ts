import { describe, expect, it } from "vitest";
import { deltaTone, eloTone, warTone } from "./tones";

describe("figure colours at their boundaries", () => {
  it.each([
    [1449.9, "text-red-400"],
    [1450, "text-amber-400"],
    [1500, "text-emerald-400"],
    [1600, "text-sky-400"],
    [1700, "text-blue-400"],
  ])("Elo %d", (elo, tone) => {
    expect(eloTone(elo)).toBe(tone);
  });

  it.each([
    [5, "text-emerald-400"],
    [4.9, "text-emerald-300"],
    [1, "text-emerald-300"],
    [0.9, "text-gray-400"],
    [-0.9, "text-gray-400"],
    [-1, "text-red-300"],
    [-4.9, "text-red-300"],
    [-5, "text-red-400"],
  ])("WAR %d", (war, tone) => {
    expect(warTone(war)).toBe(tone);
  });

  it.each([
    [1.1, "↑", "text-emerald-400"],
    [1, "", "text-yellow-400"],
    [-1, "", "text-yellow-400"],
    [-1.1, "↓", "text-red-400"],
  ])("delta %d", (delta, arrow, className) => {
    expect(deltaTone(delta)).toEqual({ arrow, className });
  });
});
