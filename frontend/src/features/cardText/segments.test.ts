import { describe, expect, it } from "vitest";
import { describeLines, goldWordsFor, type DescriptionSegment } from "./segments";

const gold = goldWordsFor(["Dextérité"]);
const tones = (line: DescriptionSegment[]) =>
  line.map((s) => (s.kind === "text" ? `${s.tone}:${s.text}` : `${s.icon}${s.count}${s.changed ? "*" : ""}`));

describe("describeLines", () => {
  it.each([
    ["Add 2 Shivs.", ["plain:Add 2 ", "keyword:Shivs", "plain:."]],
    ["Blocking and Blocks stay plain; Block.", ["plain:Blocking and Blocks stay plain; ", "keyword:Block", "plain:."]],
    ["HP and reHP", ["keyword:HP", "plain: and reHP"]],
    ["Gagnez Dextérité, Dextéritée.", ["plain:Gagnez ", "keyword:Dextérité", "plain:, Dextéritée."]],
    ["Gain [energy:2] Energy", ["plain:Gain ", "energy2", "plain: ", "keyword:Energy"]],
  ])("%s", (text, expected) => {
    expect(tones(describeLines(text, [], gold)[0]!)).toEqual(expected);
  });

  it("lets upgrade changes win over gold, marks changed icons and keeps positions across lines", () => {
    const text = "Innate.\nGain 3 Block and [star:2].";
    const lines = describeLines(text, [{ start: 0, end: 7 }, { start: 13, end: 14 }, { start: 32, end: 33 }], gold);
    expect(lines.map(tones)).toEqual([
      ["changed:Innate."],
      ["plain:Gain ", "changed:3", "plain: ", "keyword:Block", "plain: and ", "star2*", "plain:."],
    ]);
    expect(tones(describeLines("Block", [{ start: 2, end: 3 }], gold)[0]!)).toEqual(["plain:Bl", "changed:o", "plain:ck"]);
  });
});
