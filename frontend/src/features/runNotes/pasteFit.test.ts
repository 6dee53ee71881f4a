import { describe, expect, it } from "vitest";
import { fitPastedText } from "./pasteFit";

describe("fitPastedText", () => {
  it.each<[string, string, number, string]>([
    ["plain text within the room", "hello", 5, "hello"],
    ["plain text past it", "hello world", 5, "hello"],
    ["no room at all", "hello", 0, ""],
    ["a negative room (the notes are already over)", "hello", -3, ""],
    ["characters Markdown may escape, counted twice", "a*b_c", 4, "a*b"],
    ["line breaks, which become paragraphs", "ab\ncd", 4, "ab\n"],
    ["a character of two code units, never split", "ab😀c", 3, "ab"],
  ])("cuts %s", (_name, text, room, fitted) => {
    expect(fitPastedText(text, room)).toBe(fitted);
  });
});
