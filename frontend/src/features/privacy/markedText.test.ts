import { describe, expect, it } from "vitest";
import { splitMarked } from "./markedText";

const plain = (text: string) => ({ text, marked: false });
const marked = (text: string) => ({ text, marked: true });

describe("splitMarked", () => {
  it.each([
    ["a marked span in the middle", "Sign in <0>(consent)</0> now", [plain("Sign in "), marked("(consent)"), plain(" now")]],
    ["a marked span at the end", "See <0>www.cnil.fr</0>", [plain("See "), marked("www.cnil.fr")]],
    ["a marked span alone", "<0>all</0>", [marked("all")]],
    ["two spans", "<0>a</0>-<0>b</0>", [marked("a"), plain("-"), marked("b")]],
    ["a span over several lines", "x <0>one\ntwo</0>", [plain("x "), marked("one\ntwo")]],
    ["no marker", "Plain text (consent)", [plain("Plain text (consent)")]],
    ["other markup", "a <b>bold</b> <1>one</1>", [plain("a <b>bold</b> <1>one</1>")]],
    ["an empty text", "", []],
  ])("splits %s", (_name, text, parts) => {
    expect(splitMarked(text)).toEqual(parts);
  });

  it.each([
    ["an opening marker only", "Sign in <0>(consent)"],
    ["a closing marker only", "Sign in (consent)</0>"],
    ["markers in the wrong order", "Sign in </0>(consent)<0>"],
    ["a nested opening marker", "a <0>b <0>c</0>"],
    ["a stray marker after a good pair", "<0>a</0> b</0>"],
  ])("keeps a text with %s whole and plain", (_name, text) => {
    expect(splitMarked(text)).toEqual([plain(text)]);
  });
});
