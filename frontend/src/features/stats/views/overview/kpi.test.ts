import { describe, expect, it } from "vitest";
import { formatAvgRunTime } from "./kpi";

describe("formatAvgRunTime", () => {
  it.each([
    [0, "0m"],
    [59, "0m"],
    [60, "1m"],
    [3599, "59m"],
    [3600, "1h 0m"],
    [3 * 3600 + 125.9, "3h 2m"],
    [-30, "0m"],
    [Number.NaN, "—"],
    [Number.POSITIVE_INFINITY, "—"],
    [null, "—"],
  ])("writes %s seconds as %s", (seconds, text) => {
    expect(formatAvgRunTime(seconds)).toBe(text);
  });

  it("uses the language's units and number form", () => {
    const german = { hoursMinutes: (h: string, m: string) => `${h} Std. ${m} Min.`, minutes: (m: string) => `${m} Min.` };
    expect(formatAvgRunTime(1234 * 3600 + 300, german, (n) => n.toLocaleString("de"))).toBe("1.234 Std. 5 Min.");
  });
});
