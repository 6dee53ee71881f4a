import { renderCostIcons } from "../../gameData";
import { CARD_TEXT_COLORS } from "./constants";
import { describeLines, goldWordsFor } from "./segments";
import type { ChangedRange } from "./template";

export interface CardDescriptionTextProps {
  description: string;
  changedRanges: readonly ChangedRange[];
  goldKeywords: readonly string[];
  /** Colour of the cost icons the upgrade left alone. */
  iconColor: string;
}

const TONE_COLORS = { plain: undefined, changed: CARD_TEXT_COLORS.changed, keyword: CARD_TEXT_COLORS.keyword } as const;

/** A card's text with upgrade changes in green, keywords in gold and cost icons as glyphs. */
export function CardDescriptionText({ description, changedRanges, goldKeywords, iconColor }: CardDescriptionTextProps) {
  const lines = describeLines(description, changedRanges, goldWordsFor(goldKeywords));
  return (
    <div
      data-testid="card-description"
      style={{
        color: CARD_TEXT_COLORS.description,
        fontFamily: "Inter, system-ui, -apple-system, sans-serif",
        fontSize: 12,
        lineHeight: 1.4,
        fontWeight: 500,
        textAlign: "center",
      }}
    >
      {lines.map((line, i) => (
        <div key={i}>
          {line.map((segment, j) =>
            segment.kind === "icon" ? (
              <span key={j} data-changed={segment.changed || undefined}>
                {renderCostIcons(segment.icon, segment.count, segment.changed ? CARD_TEXT_COLORS.changed : iconColor)}
              </span>
            ) : (
              <span key={j} style={{ color: TONE_COLORS[segment.tone] }} data-tone={segment.tone === "plain" ? undefined : segment.tone}>
                {segment.text}
              </span>
            ),
          )}
        </div>
      ))}
    </div>
  );
}
