import { TriangleAlert } from "lucide-react";
import type { ReactNode } from "react";
import { getRelicDescription, rarityTextClass, RelicIcon, renderMarkup } from "../../../../gameData";
import { MISSING_FIGURE, type NumberFormatter } from "../../../../i18n";
import { ConfidenceBars, getCharacterColor, HoverTooltip } from "../../../../ui";
import { RelicTooltip } from "../../../cardText";
import type { GameNames } from "../../types";
import type { BlessingRow } from "./blessings";
import type { ColumnKey } from "./columns";
import type { AncientsLabels } from "./labels";
import { deltaTone, eloTone, warTone } from "./tones";

/** Wraps a blessing's name in the hover card of its relic. */
export type RenderRelicTooltip = (relicId: string, children: ReactNode) => ReactNode;

export function TipBox({ children }: { children?: ReactNode }) {
  return <div className="max-w-xs rounded-md border border-gray-700 bg-gray-900 px-2.5 py-1.5 text-xs leading-snug text-gray-200 shadow-lg">{children}</div>;
}

const Missing = () => <span className="text-gray-600">{MISSING_FIGURE}</span>;

function BlessingName({ row }: { row: BlessingRow }) {
  if (!row.targetCharacter) return <>{row.relicName}</>;
  return (
    <>
      {row.relicName} — <span style={{ color: getCharacterColor(row.targetCharacter) }}>{row.characterName}</span>
    </>
  );
}

/** Sea Glass aimed at a character has no relic id of its own, so its card is drawn here. */
function SeaGlassCard({ row, labels }: { row: BlessingRow; labels: AncientsLabels }) {
  const description = getRelicDescription(row.relicId);
  return (
    <div className="w-64 rounded-lg border border-gray-700 bg-gray-900 p-3 text-sm shadow-xl" data-testid="sea-glass-tooltip">
      <div className="flex items-center gap-3">
        <RelicIcon relicId={row.relicId} character={row.targetCharacter} size={40} />
        <div className="min-w-0">
          <div className="font-semibold text-gray-100">
            <BlessingName row={row} />
          </div>
          <div className={`text-xs ${rarityTextClass("ancient")}`}>{labels.ancientRelic}</div>
        </div>
      </div>
      {description && <p className="mt-2 whitespace-pre-line text-gray-300">{renderMarkup(description)}</p>}
    </div>
  );
}

function BlessingCell({ row, gameNames, labels, renderRelicTooltip }: { row: BlessingRow; gameNames: GameNames; labels: AncientsLabels; renderRelicTooltip?: RenderRelicTooltip }) {
  const content = (
    <span className="inline-flex max-w-full cursor-default items-center gap-2 align-middle">
      <RelicIcon relicId={row.relicId} character={row.targetCharacter} size={28} className="shrink-0" />
      <span className="min-w-0 leading-tight font-medium break-words text-gray-100">
        <BlessingName row={row} />
      </span>
    </span>
  );
  if (row.targetCharacter) return <HoverTooltip content={<SeaGlassCard row={row} labels={labels} />}>{content}</HoverTooltip>;
  if (renderRelicTooltip) return renderRelicTooltip(row.relicId, content);
  return (
    <RelicTooltip relicId={row.relicId} gameNames={gameNames}>
      {content}
    </RelicTooltip>
  );
}

function Delta({ value, fmt }: { value: number | null; fmt: NumberFormatter }) {
  if (value === null) return <Missing />;
  const tone = deltaTone(value);
  return (
    <span className={tone.className}>
      {tone.arrow && `${tone.arrow} `}
      {fmt.signedNumber(value, 1)}
    </span>
  );
}

function Percent({ value, fmt, className = "" }: { value: number | null; fmt: NumberFormatter; className?: string }) {
  return value === null ? <Missing /> : <span className={className}>{fmt.percent(value)}</span>;
}

function War({ value, fmt }: { value: number | null; fmt: NumberFormatter }) {
  return value === null ? <Missing /> : <span className={warTone(value)}>{fmt.signedNumber(value, 1)}</span>;
}

function Elo({ row, fmt, labels }: { row: BlessingRow; fmt: NumberFormatter; labels: AncientsLabels }) {
  if (row.elo === null) return <Missing />;
  const warning = row.eloLowConfidence ? labels.eloWarning(row.eloRuns ?? 0) : null;
  return (
    <span className="inline-flex items-center justify-end gap-1">
      {warning && (
        <HoverTooltip content={<TipBox>{warning}</TipBox>}>
          <TriangleAlert size={13} className="cursor-help text-yellow-400" role="img" aria-label={warning} data-testid="elo-warning" />
        </HoverTooltip>
      )}
      <span className={eloTone(row.elo)}>{fmt.rating(row.elo)}</span>
    </span>
  );
}

export interface CellContext {
  fmt: NumberFormatter;
  labels: AncientsLabels;
  gameNames: GameNames;
  renderRelicTooltip?: RenderRelicTooltip;
}

export function blessingCell(key: ColumnKey, row: BlessingRow, ctx: CellContext): ReactNode {
  const { fmt } = ctx;
  switch (key) {
    case "blessing":
      return <BlessingCell row={row} gameNames={ctx.gameNames} labels={ctx.labels} renderRelicTooltip={ctx.renderRelicTooltip} />;
    case "offered":
      return fmt.number(row.offered);
    case "pickRate":
      return <Percent value={row.pickRate} fmt={fmt} />;
    case "communityPickRate":
      return <Percent value={row.communityPickRate} fmt={fmt} className="text-sky-200/80" />;
    case "deltaPick":
      return <Delta value={row.deltaPick} fmt={fmt} />;
    case "elo":
      return <Elo row={row} fmt={fmt} labels={ctx.labels} />;
    case "winRate":
      return <Percent value={row.winRate} fmt={fmt} />;
    case "communityWinRate":
      return <Percent value={row.communityWinRate} fmt={fmt} className="text-sky-200/80" />;
    case "deltaWin":
      return <Delta value={row.deltaWin} fmt={fmt} />;
    case "war":
      return <War value={row.war} fmt={fmt} />;
    case "communityWar":
      return <War value={row.communityWar} fmt={fmt} />;
    case "deltaWar":
      return <Delta value={row.deltaWar} fmt={fmt} />;
    case "picked":
      return <ConfidenceBars count={row.picked} levelLabels={ctx.labels.confidenceLevels} countLabel={ctx.labels.picks(row.picked)} />;
  }
}
