import { describe, expect, it } from "vitest";
import { formatMention, mentionsToTokens, readMentionAt, splitMentionTokens } from "./mentions";

describe("stored mentions to viewer tokens", () => {
  it.each([
    ["@[Strike](card:CARD.STRIKE_IRONCLAD)", "{{card:CARD.STRIKE_IRONCLAD}}"],
    ["a @[X](relic:RELIC.AKABEKO) and @[Y](potion:POTION.ASHWATER).", "a {{relic:RELIC.AKABEKO}} and {{potion:POTION.ASHWATER}}."],
    ["@[Nob](monster:MONSTER.GREMLIN_NOB)", "{{monster:MONSTER.GREMLIN_NOB}}"],
    // Not mentions: lower-case id, unknown type, empty label, id not starting with a capital.
    ["@[s](card:card.strike)", "@[s](card:card.strike)"],
    ["@[s](event:EVENT.X)", "@[s](event:EVENT.X)"],
    ["@[](card:CARD.X)", "@[](card:CARD.X)"],
    ["@[s](card:1CARD)", "@[s](card:1CARD)"],
  ])("%s", (input, expected) => {
    expect(mentionsToTokens(input)).toBe(expected);
  });

  it("splits text at tokens, keeping the text around them", () => {
    expect(splitMentionTokens("x {{card:CARD.A}}{{relic:RELIC.B}} y {{bad:X}}")).toEqual([
      { kind: "text", text: "x " },
      { kind: "mention", entityType: "card", entityId: "CARD.A" },
      { kind: "mention", entityType: "relic", entityId: "RELIC.B" },
      { kind: "text", text: " y {{bad:X}}" },
    ]);
    expect(splitMentionTokens("plain")).toEqual([{ kind: "text", text: "plain" }]);
  });
});

describe("the editor's mention reader", () => {
  it.each([
    ["@[Strike](card:CARD.STRIKE)", { entityType: "card", entityId: "CARD.STRIKE", label: "Strike" }, 27],
    ["@[a b](monster:MONSTER.X) tail", { entityType: "monster", entityId: "MONSTER.X", label: "a b" }, 25],
  ])("reads %s", (src, mention, end) => {
    expect(readMentionAt(src, 0)).toEqual({ mention, end });
  });

  it.each(["@[x] (card:C)", "@[x](card)", "@[x](event:E)", "@[x(card:C)", "@[x](card:C", "@x"])("leaves %s as text", (src) => {
    expect(readMentionAt(src, 0)).toBeNull();
  });

  it("reads what it writes", () => {
    const m = { entityType: "relic" as const, entityId: "RELIC.AKABEKO", label: "Akabeko" };
    const text = `see ${formatMention(m)}!`;
    expect(readMentionAt(text, 4)).toEqual({ mention: m, end: text.length - 1 });
  });
});
