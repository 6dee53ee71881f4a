import { fireEvent, render, screen } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { OtpInput } from "./OtpInput";

const boxes = () => screen.getAllByRole("textbox") as HTMLInputElement[];
const box = (i: number): HTMLInputElement => boxes()[i]!;
const values = () => boxes().map((b) => b.value).join("|");

describe("OtpInput", () => {
  it("takes one digit per box, moves on after each, ignores letters and reports the full code", () => {
    const onComplete = vi.fn();
    render(<OtpInput length={4} onComplete={onComplete} />);
    expect(document.activeElement).toBe(box(0));
    fireEvent.change(box(0), { target: { value: "x" } });
    expect(values()).toBe("|||");
    fireEvent.change(box(0), { target: { value: "1" } });
    expect(document.activeElement).toBe(box(1));
    for (const [i, d] of [[1, "2"], [2, "3"]] as const) fireEvent.change(box(i), { target: { value: d } });
    expect(onComplete).not.toHaveBeenCalled();
    fireEvent.change(box(3), { target: { value: "4" } });
    expect(onComplete).toHaveBeenCalledWith("1234");
  });

  it("goes back on Backspace in an empty box", () => {
    render(<OtpInput length={4} onComplete={() => {}} />);
    fireEvent.change(box(0), { target: { value: "7" } });
    fireEvent.keyDown(box(1), { key: "Backspace" });
    expect(document.activeElement).toBe(box(0));
  });

  it.each([
    ["12-34 5", "1|2|3|4|5|", 5, null],
    ["1234 5678 9", "1|2|3|4|5|6", 5, "123456"],
  ])("pasting %j fills %s and focuses box %i", (text, filled, focused, reported) => {
    const onComplete = vi.fn();
    render(<OtpInput onComplete={onComplete} />);
    fireEvent.paste(box(0), { clipboardData: { getData: () => text } });
    expect(values()).toBe(filled);
    expect(document.activeElement).toBe(box(focused));
    if (reported) expect(onComplete).toHaveBeenCalledWith(reported);
    else expect(onComplete).not.toHaveBeenCalled();
  });
});
