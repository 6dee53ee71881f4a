/**
 * What the win-rate line charts (by ascension, by version) do alike with their
 * per-character lines: naming and colouring them, hiding them through the
 * legend, and listing them in the tooltip.
 */

import { useState, type ReactNode } from "react";
import type { NumberFormatter } from "../../../../i18n";
import { getCharacterColor } from "../../../../ui";
import type { GameNames } from "../../types";
import { characterShortName } from "../shared/names";
import { LegendButton, TooltipRow } from "./chartParts";
import { useRateTexts } from "./useOverviewLabels";

/** One character's line, keyed by the character id. */
export interface CharacterLine {
  key: string;
  name: string;
  color: string;
}

/** A line per character under its short name, in the character's colour unless `colorOf` picks another. */
export function characterLines(
  characters: readonly string[],
  gameNames: GameNames,
  colorOf: (character: string) => string = getCharacterColor,
): CharacterLine[] {
  return characters.map((c) => ({ key: c, name: characterShortName(c, gameNames), color: colorOf(c) }));
}

/** The keys of the lines hidden from the chart through its legend, and the toggle of one key. */
export function useHiddenLines(): [ReadonlySet<string>, (key: string) => void] {
  const [hidden, setHidden] = useState<ReadonlySet<string>>(new Set());
  const toggle = (key: string) =>
    setHidden((old) => {
      const next = new Set(old);
      if (next.has(key)) next.delete(key);
      else next.add(key);
      return next;
    });
  return [hidden, toggle];
}

/** The legend under the chart: a button per line that hides or shows it, then any entries of the chart's own. */
export function CharacterLegend({
  lines,
  hidden,
  onToggle,
  testId,
  children,
}: {
  lines: readonly CharacterLine[];
  hidden: ReadonlySet<string>;
  onToggle: (key: string) => void;
  testId: string;
  children?: ReactNode;
}) {
  return (
    <div className="mt-2 flex flex-wrap items-center justify-center gap-x-2 gap-y-1" data-testid={testId}>
      {lines.map((line) => (
        <LegendButton key={line.key} label={line.name} color={line.color} hidden={hidden.has(line.key)} onClick={() => onToggle(line.key)} />
      ))}
      {children}
    </div>
  );
}

/** A tooltip row for each of `lines` that has a rate at the point: the rate and the runs behind it. */
export function CharacterRateRows({
  lines,
  point,
  runs,
  fmt,
}: {
  lines: readonly CharacterLine[];
  point: { rates: Readonly<Record<string, number>>; runs: Readonly<Record<string, number>> };
  /** "{{count}} runs" in the right plural form. */
  runs: (count: number) => string;
  fmt: NumberFormatter;
}) {
  const texts = useRateTexts();
  return (
    <>
      {lines
        .filter((line) => point.rates[line.key] !== undefined)
        .map((line) => (
          <TooltipRow
            key={line.key}
            color={line.color}
            label={texts.withColon(line.name)}
            value={texts.rateWithRuns(fmt.percent(point.rates[line.key]), runs(point.runs[line.key] ?? 0))}
          />
        ))}
    </>
  );
}
