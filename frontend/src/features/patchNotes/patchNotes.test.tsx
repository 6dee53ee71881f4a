import { fireEvent, render, screen, within } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import packageText from "../../../package.json?raw";
import { compareVersionsDesc } from "../../i18n/versions";
import { CHANGELOG, parseChangelog } from "./changelog";
import { cleanReleaseNotes } from "./cleanReleaseNotes";
import { PatchNotes } from "./PatchNotes";

describe("cleanReleaseNotes", () => {
  it.each([
    ["an empty text", "", []],
    ["list markers and blank lines", "- one\n  * two\n\n -*- \n", ["one", "two"]],
    ["headings of levels 1 to 3 but not 4 or bare hashes", "# A\n## B\n### C\n#### D\n###", ["#### D", "###"]],
    ["a trailing list of tracker keys", "- Faster start (ZRV-12, ZRV-345)", ["Faster start"]],
    ["a lone tracker key and a list without spaces", "Fix ZRV-7 crash (ZRV-1,ZRV-2)", ["Fix crash"]],
    ["a markdown link and a bare address", "See [the guide](https://x.y/z) or https://a.b/c now", ["See the guide or now"]],
    ["bold text inside a line", "Now **much** faster", ["Now much faster"]],
    ["bold text opening a line", "- **Cards:** tooltips fixed", ["Cards: tooltips fixed"]],
    ["commit hashes of seven or more lower-case hex digits", "a (abc1234) b (abc123) c (ABC1234) d (0123456789abcdef)", ["a b (abc123) c (ABC1234) d"]],
    ["carriage-return line ends", "## Fixes\r\n- one\r\n- two\r\n", ["one", "two"]],
  ])("%s", (_name, text, lines) => {
    expect(cleanReleaseNotes(text)).toEqual(lines);
  });
});

describe("the release history", () => {
  it("runs newest first up to the application's own version", () => {
    const pkg = JSON.parse(packageText) as { version: string };
    expect(CHANGELOG[0]?.version).toBe(pkg.version);
    for (let i = 1; i < CHANGELOG.length; i++) {
      const [newer, older] = [CHANGELOG[i - 1]!, CHANGELOG[i]!];
      expect(compareVersionsDesc(newer.version, older.version), `${newer.version} before ${older.version}`).toBeLessThan(0);
      expect(newer.date >= older.date, `${newer.date} before ${older.date}`).toBe(true);
    }
    for (const note of CHANGELOG.flatMap((e) => e.notes)) expect(["New", "Improved", "Fixed"]).toContain(note.category);
  });

  it.each([
    ["a release without a version", '[{"date":"2026-01-01","notes":[]}]', /no valid version/],
    ["a note without a description", '[{"version":"1.0.0","date":"2026-01-01","notes":[{"category":"New"}]}]', /malformed notes/],
    ["a date in another form", '[{"version":"1.0.0","date":"01/02/2026","notes":[]}]', /no valid date/],
  ])("refuses %s", (_name, text, message) => {
    expect(() => parseChangelog(text)).toThrow(message);
  });
});

describe("PatchNotes", () => {
  it("opens the newest release and groups an expanded release's notes by category in stored order", () => {
    render(<PatchNotes />);
    const headers = screen.getAllByRole("button");
    expect(headers).toHaveLength(CHANGELOG.length);
    expect(headers[0]).toHaveTextContent("0.72.3— Jun 3, 2026");
    expect(headers[0]).toHaveAttribute("aria-expanded", "true");
    expect(headers.slice(1).every((h) => h.getAttribute("aria-expanded") === "false")).toBe(true);
    // The newest release has no notes: nothing shows until another one opens.
    expect(screen.queryByRole("listitem")).toBeNull();

    const entry = screen.getByRole("button", { name: /0\.72\.0/ });
    fireEvent.click(entry);
    const body = entry.nextElementSibling as HTMLElement;
    const captions = [...body.children].map((group) => group.firstElementChild?.textContent);
    expect(captions).toEqual(["New", "Fixed"]);
    const [news, fixes] = [...body.children].map((group) => within(group as HTMLElement).getAllByRole("listitem").map((li) => li.textContent));
    expect(news).toHaveLength(2);
    expect(news![0]).toContain("You can now see the boss image as the background in the drilldown header.");
    expect(fixes).toHaveLength(3);
    expect(fixes![0]).toContain("Causes of Death drilldown now aligns correctly with chart counts and labels.");

    fireEvent.click(entry);
    expect(entry).toHaveAttribute("aria-expanded", "false");
  });
});
