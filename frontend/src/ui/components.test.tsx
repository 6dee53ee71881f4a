import { act, fireEvent, render, screen } from "@testing-library/react";
import { afterEach, describe, expect, it, vi } from "vitest";
import { CharacterSelectCallout } from "./Callout";
import { ChartCard } from "./ChartCard";
import { ConfidenceBars } from "./ConfidenceBars";
import { EnchantmentIcon, setEnchantmentImageResolver } from "./EnchantmentIcon";
import { HoverTooltip } from "./HoverTooltip";
import { HpBar } from "./HpBar";
import { RangeSlider } from "./RangeSlider";
import { setInputModality } from "./inputModality";
import { ScrollArea } from "./ScrollArea";
import { ToggleButtonGroup } from "./ToggleButtonGroup";
import { ToggleChip, ToggleSwitch } from "./toggles";

afterEach(() => {
  vi.useRealTimers();
  setInputModality("mouse");
});

describe("shared elements", () => {
  it("HpBar shows a red text at 0 and no bar inline", () => {
    const { rerender } = render(<HpBar current={0} max={80} />);
    expect(screen.getByText("0/80")).toHaveClass("text-red-400");
    expect(screen.getByTestId("hp-track")).toHaveClass("w-16", "h-2");
    rerender(<HpBar current={40} max={80} size="inline" />);
    expect(screen.queryByTestId("hp-track")).toBeNull();
    rerender(<HpBar current={40} max={80} size="huge" />);
    expect(screen.getByTestId("hp-track")).toHaveClass("w-16");
  });

  it("ScrollArea adds its style element once", () => {
    render(
      <>
        <ScrollArea>a</ScrollArea>
        <ScrollArea className="x">b</ScrollArea>
      </>,
    );
    expect(document.head.querySelectorAll("style#zorv-scroll-style")).toHaveLength(1);
    expect(screen.getByText("b")).toHaveClass("zorv-scroll", "x");
  });

  it("HoverTooltip opens after 150 ms of mouse rest, reports the hover at once, and closes on leave", () => {
    vi.useFakeTimers();
    const onHoverStart = vi.fn();
    render(
      <HoverTooltip content="tip" onHoverStart={onHoverStart}>
        <b>target</b>
      </HoverTooltip>,
    );
    fireEvent.mouseEnter(screen.getByText("target").parentElement!, { clientX: 100, clientY: 100 });
    expect(onHoverStart).toHaveBeenCalledTimes(1);
    act(() => vi.advanceTimersByTime(149));
    expect(screen.queryByText("tip")).toBeNull();
    act(() => vi.advanceTimersByTime(1));
    expect(screen.getByText("tip")).toHaveClass("fixed", "z-50", "pointer-events-none");
    fireEvent.mouseLeave(screen.getByText("target").parentElement!);
    expect(screen.queryByText("tip")).toBeNull();
  });

  it("HoverTooltip toggles on taps with touch and closes on a press outside", () => {
    setInputModality("touch");
    render(
      <HoverTooltip content="tip" as="div">
        target
      </HoverTooltip>,
    );
    fireEvent.click(screen.getByText("target"));
    expect(screen.getByText("tip")).toBeInTheDocument();
    fireEvent.pointerDown(document.body);
    expect(screen.queryByText("tip")).toBeNull();
    fireEvent.click(screen.getByText("target"));
    fireEvent.click(screen.getByText("target"));
    expect(screen.queryByText("tip")).toBeNull();
  });

  it("ToggleButtonGroup treats an empty selection as all active and reports the new list", () => {
    const onChange = vi.fn();
    const options = [
      { value: "a", label: "A", color: "#ff0000" },
      { value: "b", label: "B", color: "#00ff00" },
    ];
    const { rerender } = render(<ToggleButtonGroup options={options} selected={[]} onChange={onChange} />);
    expect(screen.getAllByRole("button").map((b) => b.getAttribute("aria-pressed"))).toEqual(["true", "true"]);
    fireEvent.click(screen.getByRole("button", { name: "B" }));
    expect(onChange).toHaveBeenCalledWith(["b"]);
    rerender(<ToggleButtonGroup options={options} selected={["b"]} onChange={onChange} />);
    expect(screen.getByRole("button", { name: "A" })).toHaveStyle({ color: "#6b7280" });
  });

  it("ToggleChip and ToggleSwitch report the opposite and ignore clicks while disabled", () => {
    const onChange = vi.fn();
    const { rerender } = render(<ToggleChip active onChange={onChange}>chip</ToggleChip>);
    fireEvent.click(screen.getByRole("button"));
    rerender(<ToggleChip active disabled onChange={onChange}>chip</ToggleChip>);
    fireEvent.click(screen.getByRole("button"));
    rerender(<ToggleSwitch checked={false} onChange={onChange} label="sw" />);
    fireEvent.click(screen.getByRole("switch"));
    expect(screen.getByTestId("switch-ping")).toBeInTheDocument();
    expect(onChange.mock.calls).toEqual([[false], [true]]);
  });

  it("CharacterSelectCallout offers only the known characters", () => {
    const onSelect = vi.fn();
    render(
      <CharacterSelectCallout
        label="Pick one"
        onSelect={onSelect}
        characters={[
          { value: "CHARACTER.DEFECT", label: "Defect" },
          { value: "CHARACTER.WATCHER", label: "Watcher" },
        ]}
      />,
    );
    expect(screen.getAllByRole("button")).toHaveLength(1);
    expect(screen.getByRole("img", { name: "Defect" })).toHaveAttribute("src", "/characters/character_icon_defect.png");
    fireEvent.click(screen.getByTitle("Defect"));
    expect(onSelect).toHaveBeenCalledWith("CHARACTER.DEFECT");
  });

  it("ConfidenceBars lights as many bars as the level", () => {
    const { container } = render(<ConfidenceBars count={20} />);
    const bars = [...container.querySelectorAll("[data-level] > span")];
    expect(bars.map((b) => b.className.includes("bg-yellow-400"))).toEqual([true, true, true, false, false]);
  });

  it("ChartCard shows placeholders while loading and hides its actions", () => {
    const { rerender } = render(<ChartCard title="T" actions={<i>act</i>} loading raw>x</ChartCard>);
    expect(screen.getByTestId("table-skeleton")).toBeInTheDocument();
    expect(screen.queryByText("act")).toBeNull();
    rerender(<ChartCard title="T" actions={<i>act</i>} raw height={200}>body</ChartCard>);
    expect(screen.getByText("body")).toHaveStyle({ height: "200px" });
    expect(screen.getByText("act")).toBeInTheDocument();
  });

  it("EnchantmentIcon falls back to the glyph without an address or when the picture fails", () => {
    const { rerender, container } = render(<EnchantmentIcon enchantmentId="ENCHANTMENT.SWIFT" />);
    expect(screen.getByTestId("enchantment-glyph")).toBeInTheDocument();
    setEnchantmentImageResolver((id) => `/enchantments/${id.split(".")[1]!.toLowerCase()}.png`);
    rerender(<EnchantmentIcon enchantmentId="ENCHANTMENT.SWIFT" size={20} />);
    const img = container.querySelector("img")!;
    expect(img).toHaveAttribute("src", "/enchantments/swift.png");
    fireEvent.error(img);
    expect(screen.getByTestId("enchantment-glyph")).toHaveAttribute("width", "20");
    setEnchantmentImageResolver(() => null);
  });
});

describe("RangeSlider", () => {
  // The track and thumbs measure themselves.
  globalThis.ResizeObserver ??= class {
    observe() {}
    unobserve() {}
    disconnect() {}
  };

  it("offers a range between two levels and only shows a single level", () => {
    const { rerender } = render(<RangeSlider label="Ascension" thumbLabels={["Lowest", "Highest"]} values={[0, 5, 10]} onChange={() => {}} />);
    expect(screen.getAllByRole("slider").map((thumb) => thumb.getAttribute("aria-label"))).toEqual(["Lowest", "Highest"]);
    rerender(<RangeSlider label="Ascension" thumbLabels={["Lowest", "Highest"]} values={[7]} onChange={() => {}} />);
    expect(screen.queryByRole("slider")).toBeNull();
    expect(screen.getByTestId("range-single")).toHaveTextContent("7");
  });

  it("reports a key step once, not again when the drag pause runs out", () => {
    vi.useFakeTimers();
    const onChange = vi.fn();
    render(<RangeSlider thumbLabels={["Lowest", "Highest"]} values={[0, 5, 10]} onChange={onChange} />);
    const [low] = screen.getAllByRole("slider");
    fireEvent.keyDown(low!, { key: "ArrowRight" });
    expect(onChange.mock.calls).toEqual([["1", "10"]]);
    act(() => vi.advanceTimersByTime(1_000));
    expect(onChange).toHaveBeenCalledTimes(1);
    fireEvent.keyDown(low!, { key: "Home" });
    act(() => vi.advanceTimersByTime(1_000));
    expect(onChange.mock.calls).toEqual([["1", "10"], [null, null]]);
  });
});
