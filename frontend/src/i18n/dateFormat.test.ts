import { describe, expect, it } from "vitest";
import { formatCalendarDay, formatPeriod, formatRunStart, formatTime } from "./dateFormat";
import { SUPPORTED_LANGUAGES } from "./languages";

// April 7th, 01:06 local time: a one-digit day, month and hour show any padding.
const START = new Date(2026, 3, 7, 1, 6).getTime() / 1000;
const own = (language: string, options: Intl.DateTimeFormatOptions) => new Intl.DateTimeFormat(language, options).format(new Date(START * 1000));

describe("dates in the interface language", () => {
  it.each([
    ["en", "April 7, 2026"],
    ["de", "7. April 2026"],
    ["ja", "2026年4月7日"],
    ["ko", "2026년 4월 7일"],
    ["zh", "2026年4月7日"],
    ["ru", "7 апреля 2026"],
    ["th", "7 เมษายน 2569"],
  ])("%s writes a run page's date without a leading zero: %s", (language, day) => {
    expect(formatRunStart(START, language, "long")).toContain(day);
  });

  it.each(SUPPORTED_LANGUAGES)("%s writes the hour of every run date as its own clock does, and one year everywhere", (language) => {
    // "1:06" in English, "01:06" in German: no digit may stand before the language's own hour.
    const clock = new RegExp(`(?<!\\d)${own(language, { timeStyle: "short" }).match(/\d+:\d+/)![0]}`);
    const year = own(language, { year: "numeric" }).replace(/\D/g, "");
    const written = [
      formatRunStart(START, language, "numeric"),
      formatRunStart(START, language, "short"),
      formatRunStart(START, language, "crumb"),
      formatRunStart(START, language, "long"),
      formatTime(new Date(START * 1000), language, "dateTime"),
    ];
    for (const text of written) {
      expect(text, text).toMatch(clock);
      expect(text, text).toContain(year);
    }
    // The calendar days of data and the privacy page's date carry the same year as a run's start.
    expect(formatCalendarDay("2026-04-07", language, "dayLong")).toContain(year);
    expect(formatPeriod("2026-04", language)).toContain(year);
  });

  it("pads what the language pads in its all-number dates", () => {
    expect(formatRunStart(START, "de", "numeric")).toBe("07.04.2026, 01:06");
    expect(formatRunStart(START, "en", "numeric")).toBe("4/7/2026, 1:06 AM");
  });

  it.each([
    ["en", "2026-03-05", "Mar 5, 2026", "Mar 5"],
    ["de", "2026-03-05", "5. März 2026", "5. März"],
    ["ja", "2026-03", "2026年3月", "2026年3月"],
    ["en", "2026-W10", "Mar 2 – 8, 2026", "Mar 2"],
    ["en", "2020-W53", "Dec 28, 2020 – Jan 3, 2021", "Dec 28"],
    ["en", "2026-02-30", "2026-02-30", "2026-02-30"],
    ["en", "somewhen", "somewhen", "somewhen"],
  ])("%s writes the period %s as %s, on an axis %s", (language, label, full, brief) => {
    const plain = (text: string) => text.replace(/[\u2009\u202f]/g, " ");
    expect(plain(formatPeriod(label, language))).toBe(full);
    expect(plain(formatPeriod(label, language, true))).toBe(brief);
  });
});
