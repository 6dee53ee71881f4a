import type { ReactElement } from "react";
import { ENERGY_COLOR, STAR_COLOR } from "./constants";
import type { IconKind } from "./markup";

interface GlyphProps {
  color?: string;
  className?: string;
}

/** The energy glyph: a ringed dot. */
export function EnergyIcon({ color = ENERGY_COLOR, className }: GlyphProps) {
  return (
    <svg width={12} height={12} viewBox="0 0 12 12" className={className} data-testid="energy-icon" aria-hidden="true">
      <circle cx={6} cy={6} r={4.75} fill="none" stroke={color} strokeWidth={1.5} />
      <circle cx={6} cy={6} r={2} fill={color} />
    </svg>
  );
}

/** The star glyph: a diamond. */
export function StarIcon({ color = STAR_COLOR, className }: GlyphProps) {
  return (
    <svg width={12} height={12} viewBox="0 0 12 12" className={className} data-testid="star-icon" aria-hidden="true">
      <polygon points="6,0.5 11.5,6 6,11.5 0.5,6" fill={color} />
    </svg>
  );
}

/** `count` glyphs of a cost; beyond three, the number in bold and a single glyph. */
export function renderCostIcons(kind: IconKind, count: number, color?: string): ReactElement {
  const shade = color ?? (kind === "energy" ? ENERGY_COLOR : STAR_COLOR);
  const Glyph = kind === "energy" ? EnergyIcon : StarIcon;
  return (
    <span className="inline-flex items-center gap-px align-middle" data-cost={kind}>
      {count > 3 ? (
        <>
          <span style={{ color: shade, fontWeight: "bold" }}>{count}</span>
          <Glyph color={shade} />
        </>
      ) : (
        Array.from({ length: Math.max(0, count) }, (_, i) => <Glyph key={i} color={shade} />)
      )}
    </span>
  );
}
