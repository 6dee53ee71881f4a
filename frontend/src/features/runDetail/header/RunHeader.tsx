import { CheckCircle2, Circle, Clock, Coins, XCircle, type LucideIcon } from "lucide-react";
import type { ReactNode } from "react";
import { useNumberFormat } from "../../../i18n/numberFormat";
import { formatDuration, formatEncounterName, getCharacterColor, HpBar } from "../../../ui";
import { BadgeIcon, BadgeTooltip } from "../badges/BadgeIcon";
import { MapNodeBadge } from "../MapNodeBadge";
import { killerType } from "../sections/nodes";
import type { Badge, RunSummary } from "../types";
import { formatRunDetailDate, resultKey, type ResultKey } from "./runHeaderText";
import { SeedCopyButton } from "./SeedCopyButton";

export const RESULT_STYLES: Readonly<Record<ResultKey, { icon: LucideIcon; classes: string }>> = {
  win: { icon: CheckCircle2, classes: "text-emerald-300 bg-emerald-500/15 border-emerald-500/40" },
  loss: { icon: XCircle, classes: "text-red-300 bg-red-500/15 border-red-500/40" },
  abandon: { icon: Circle, classes: "text-amber-300 bg-amber-500/15 border-amber-500/40" },
};

export interface RunHeaderLabels {
  ascension: string;
  players: string | null;
  result: Record<ResultKey, string>;
  killedBy: string;
  hp: string;
  gold: string;
  duration: string;
  actReached: string;
  seed: string;
  date: string;
  version: string;
  copySeed: string;
  /** Said by the mark that shows the seed was copied. */
  seedCopied: string;
  badges: string;
  /** The run time in the interface language ("10 min 15 s"). */
  formatDuration?: (seconds: number) => string;
}

export interface RunHeaderProps {
  run: RunSummary;
  characterName: string;
  locale?: string;
  gameMode: string | null;
  modifiers: string | null;
  labels: RunHeaderLabels;
  badges: readonly Badge[];
  renderKilledByTooltip: (children: ReactNode) => ReactNode;
  resolveAct: (id: string) => string;
}

function Figure({ label, children }: { label: string; children: ReactNode }) {
  return (
    <div>
      <div className="text-xs uppercase tracking-wide text-gray-500">{label}</div>
      <div className="mt-0.5 text-sm text-gray-200">{children}</div>
    </div>
  );
}

export function RunHeader({ run, characterName, locale = "en", gameMode, modifiers, labels, badges, renderKilledByTooltip, resolveAct }: RunHeaderProps) {
  const fmt = useNumberFormat();
  const color = getCharacterColor(run.character);
  const result = resultKey(run.result);
  const { icon: ResultIcon, classes } = RESULT_STYLES[result];
  const killer = formatEncounterName(run.killed_by);
  const banner = `/characters/banner_${run.character.replace("CHARACTER.", "").toLowerCase()}.png`;
  return (
    <section
      className="relative overflow-hidden rounded-xl border border-gray-700 bg-gray-800/50 p-5"
      style={{ backgroundImage: `linear-gradient(165deg, ${color}26 0%, transparent 50%)` }}
      data-testid="run-header"
    >
      <img
        src={banner}
        alt=""
        className="pointer-events-none absolute inset-y-0 right-0 h-full opacity-15 [mask-image:linear-gradient(to_right,transparent,black)]"
      />
      <div className="relative flex items-start gap-3">
        <span className="w-1 self-stretch rounded" style={{ backgroundColor: color }} />
        <div className="min-w-0 flex-1">
          <h1 className="text-2xl font-bold text-gray-100">{characterName}</h1>
          <div className="mt-0.5 flex flex-wrap items-center gap-1.5 text-sm text-gray-400">
            <span>{labels.ascension}</span>
            {gameMode && (
              <>
                <span>·</span>
                <span>
                  {gameMode}
                  {modifiers && ` — ${modifiers}`}
                </span>
              </>
            )}
            {labels.players && (
              <>
                <span>·</span>
                <span className="text-violet-300">{labels.players}</span>
              </>
            )}
          </div>
        </div>
        <span className={`inline-flex items-center gap-1 rounded-full border px-2.5 py-1 text-sm font-medium ${classes}`} data-result={result}>
          <ResultIcon size={16} aria-hidden />
          {labels.result[result]}
        </span>
      </div>

      {killer && (
        <div className="relative mt-3 flex flex-wrap items-center gap-2 text-sm text-gray-300" data-testid="killed-by">
          <span className="text-gray-500">{labels.killedBy}</span>
          {renderKilledByTooltip(
            <span className="inline-flex items-center gap-1.5">
              <MapNodeBadge type={killerType(run.killed_by, run.killed_by_type, run.result)} />
              <span className="font-medium text-red-300">{killer}</span>
            </span>,
          )}
          <span>·</span>
          <span>{resolveAct(run.last_act)}</span>
        </div>
      )}

      <div className="relative mt-4 grid grid-cols-2 gap-4 sm:grid-cols-4">
        <Figure label={labels.hp}>
          <HpBar current={run.final_hp} max={run.final_max_hp} size="md" />
        </Figure>
        <Figure label={labels.gold}>
          <span className="inline-flex items-center gap-1">
            <Coins size={14} className="text-amber-400" aria-hidden />
            {fmt.number(run.final_gold)}
            <span className="text-gray-500">/ {fmt.number(run.total_gold_gained)}</span>
          </span>
        </Figure>
        <Figure label={labels.duration}>
          <span className="inline-flex items-center gap-1">
            <Clock size={14} aria-hidden />
            {(labels.formatDuration ?? formatDuration)(run.run_time)}
          </span>
        </Figure>
        <Figure label={labels.actReached}>{resolveAct(run.last_act)}</Figure>
        <Figure label={labels.seed}>
          <SeedCopyButton seed={run.seed} copyLabel={labels.copySeed} copiedLabel={labels.seedCopied} />
        </Figure>
        <Figure label={labels.date}>{formatRunDetailDate(run.timestamp, locale)}</Figure>
        <Figure label={labels.version}>
          <span className="font-mono">{run.build_id}</span>
        </Figure>
      </div>

      {badges.length > 0 && (
        <div className="relative mt-4">
          <div className="text-xs uppercase tracking-wide text-gray-500">{labels.badges}</div>
          <div className="mt-1 flex flex-wrap gap-2">
            {badges.map((b, i) => (
              <BadgeTooltip key={`${b.id}-${i}`} badgeId={b.id} rarity={b.rarity}>
                <BadgeIcon badgeId={b.id} size={48} />
              </BadgeTooltip>
            ))}
          </div>
        </div>
      )}
    </section>
  );
}
