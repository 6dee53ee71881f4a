import { render } from "@testing-library/react";
import { describe, expect, it } from "vitest";
import { renderCostIcons } from "./CostIcons";
import { parseMarkup } from "./markup";
import { renderMarkup } from "./renderMarkup";

describe("parseMarkup", () => {
  it.each([
    ["", []],
    ["plain", ["plain"]],
    ["Gain [blue]8[/blue] [gold]Vigor[/gold].", ["Gain ", { tag: "blue", children: ["8"] }, " ", { tag: "gold", children: ["Vigor"] }, "."]],
    ["[gold]a [red]b[/red][/gold]", [{ tag: "gold", children: ["a ", { tag: "red", children: ["b"] }] }]],
    ["[gold]a[/gold] [gold]b[/gold]", [{ tag: "gold", children: ["a"] }, " ", { tag: "gold", children: ["b"] }]],
    ["Gain [energy:2] and [star:10]", ["Gain ", { icon: "energy", count: 2 }, " and ", { icon: "star", count: 10 }]],
    ["[gold]spend [energy:1][/gold]", [{ tag: "gold", children: ["spend ", { icon: "energy", count: 1 }] }]],
    ["[gold]open only", ["[gold]open only"]],
    ["[blue]x [gold]y[/blue] z[/gold]", [{ tag: "blue", children: ["x [gold]y"] }, " z[/gold]"]],
    ["[energy:x] [mana:2] [energy:-1]", ["[energy:x] [mana:2] [energy:-1]"]],
    ["line\n[b]two[/b]", ["line\n", { tag: "b", children: ["two"] }]],
  ])("%j", (text, expected) => {
    expect(parseMarkup(text)).toEqual(expected);
  });
});

describe("renderMarkup", () => {
  const show = (...args: Parameters<typeof renderMarkup>) => render(<p>{renderMarkup(...args)}</p>).container.firstElementChild!;

  it("colours tagged words and drops unknown tags but keeps their text", () => {
    const p = show("Gain [blue]8[/blue] [gold]Vigor[/gold]. [wobble]Odd[/wobble]");
    expect(p.textContent).toBe("Gain 8 Vigor. Odd");
    const spans = [...p.querySelectorAll("span")];
    expect(spans.map((s) => [s.textContent, s.style.color])).toEqual([
      ["8", "rgb(147, 197, 253)"],
      ["Vigor", "rgb(240, 192, 64)"],
    ]);
  });

  it("styles b, jitter and sine, and lets callers add or replace colours", () => {
    const p = show("[b]bold[/b] [sine]wave[/sine] [gold]g[/gold] [teal]t[/teal]", { additionalColors: { gold: "#000001", teal: "#00ffff" } });
    const byText = (t: string) => [...p.querySelectorAll("span")].find((s) => s.textContent === t)!;
    expect(byText("bold").style.fontWeight).toBe("bold");
    expect(byText("wave").style.fontStyle).toBe("italic");
    expect(byText("g").style.color).toBe("rgb(0, 0, 1)");
    expect(byText("t").style.color).toBe("rgb(0, 255, 255)");
  });

  it("draws icon tokens as glyphs in the token colour", () => {
    const two = show("Gain [energy:2].", { tokenColor: "#ff0000" });
    expect(two.querySelectorAll("[data-testid=energy-icon]")).toHaveLength(2);
    expect(two.querySelector("circle")!.getAttribute("stroke")).toBe("#ff0000");
    expect(two.textContent).toBe("Gain .");

    const five = show("Gain [energy:5].");
    expect(five.querySelectorAll("[data-testid=energy-icon]")).toHaveLength(1);
    expect(five.textContent).toBe("Gain 5.");
  });

  it("gives nothing for an empty text", () => {
    expect(renderMarkup("")).toEqual([]);
    expect(renderMarkup(null)).toEqual([]);
  });
});

describe("renderCostIcons", () => {
  it.each([
    ["energy", 0, 0, ""],
    ["energy", 3, 3, ""],
    ["star", 4, 1, "4"],
    ["star", 12, 1, "12"],
  ] as const)("%s × %i gives %i glyphs and text %j", (kind, count, glyphs, text) => {
    const { container } = render(renderCostIcons(kind, count));
    expect(container.querySelectorAll(`[data-testid=${kind}-icon]`)).toHaveLength(glyphs);
    expect(container.textContent).toBe(text);
  });

  it("uses each kind's own colour unless told otherwise", () => {
    const star = render(renderCostIcons("star", 1)).container.querySelector("polygon")!;
    expect(star.getAttribute("fill")).toBe("#60a5fa");
    const energy = render(renderCostIcons("energy", 4, "#123456")).container;
    expect((energy.querySelector("span span") as HTMLElement).style.color).toBe("rgb(18, 52, 86)");
    expect(energy.querySelector("circle")!.getAttribute("stroke")).toBe("#123456");
  });
});
