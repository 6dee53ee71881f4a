import { Check, Circle, StickyNote, Trophy, X } from "lucide-react";
import { useTranslation } from "react-i18next";
import { characterIconUrl, useCountText, useNumberFormat } from "../../i18n";
import { formatRunStart } from "../../i18n/dateFormat";
import { formatEncounterName, getCharacterColor, isKnownCharacter } from "../../ui";
import { BadgeIcon, BadgeTooltip, killerType, MonsterHoverTooltip, type RunSummary } from "../runDetail";
import { actName, characterLabel, resultKey } from "../runDetail/header/runHeaderText";
import { EncounterTypeIcon } from "./EncounterTypeIcon";
import { characterJoiners, relativeAge, shownCharacters, type ColumnVisibility } from "./runTable";

type Names = Readonly<Record<string, string>>;

const RESULT_BADGES = {
  win: { Icon: Check, key: "victory", classes: "text-emerald-300 bg-emerald-500/15" },
  loss: { Icon: X, key: "defeat", classes: "text-red-300 bg-red-500/15" },
  abandon: { Icon: Circle, key: "abandon", classes: "text-amber-300 bg-amber-500/15" },
} as const;

const ROMAN_ACTS: Readonly<Record<string, string>> = { "ACT.ACT_I": "act_1", "ACT.ACT_II": "act_2", "ACT.ACT_III": "act_3", "ACT.ACT_IV": "act_4" };
const GAME_MODES = new Set(["standard", "daily", "custom"]);

export function DateCell({ run, hasNotes, now }: { run: RunSummary; hasNotes: boolean; now: number }) {
  const { t, i18n } = useTranslation();
  const countText = useCountText();
  const age = relativeAge(now - run.timestamp * 1000);
  return (
    <span className="inline-flex items-center gap-1 tabular-nums" title={formatRunStart(run.timestamp, i18n.language, "numeric")}>
      {countText(`relative_time.${age.unit}`, age.n)}
      {hasNotes && <StickyNote size={12} className="text-amber-300" aria-label={t("run_list.has_notes")} />}
    </span>
  );
}

export function ResultCell({ result }: { result: string }) {
  const { t } = useTranslation();
  const badge = RESULT_BADGES[resultKey(result)];
  return (
    <span className={`inline-flex items-center gap-1 rounded px-1.5 py-0.5 text-xs font-medium ${badge.classes}`} data-result={resultKey(result)}>
      <badge.Icon size={12} />
      {t(`run_summary.${badge.key}`)}
    </span>
  );
}

export function ModeCell({ run, names }: { run: RunSummary; names: Names }) {
  const { t } = useTranslation();
  const countText = useCountText();
  if (run.player_count <= 1) return <>{t("run_list.solo")}</>;
  return <span title={run.characters.map((c) => characterLabel(c, names)).join(", ")}>{countText("run_list.multi_count", run.player_count)}</span>;
}

export function GameModeCell({ mode }: { mode: string }) {
  const { t } = useTranslation();
  if (!mode) return <>—</>;
  return <>{GAME_MODES.has(mode) ? t(`filter.${mode}`) : mode}</>;
}

export function CharacterCell({ run, names, visible }: { run: RunSummary; names: Names; visible: ColumnVisibility }) {
  const { t } = useTranslation();
  const ids = shownCharacters(run);
  const joiners = characterJoiners(ids.length);
  const color = getCharacterColor(run.character);
  return (
    // A co-op list wraps between characters, never inside one, instead of widening the column.
    <span className="inline-flex max-w-44 flex-wrap items-center gap-x-1" style={{ color: `color-mix(in srgb, ${color} 35%, #e5e7eb)` }}>
      {ids.map((id, i) => {
        const known = isKnownCharacter(id);
        const icon = visible.character_icon && known ? <img src={characterIconUrl(id)} alt="" className="h-5 w-5" /> : null;
        if (!visible.character_name) {
          return (
            <span key={i} className="inline-flex items-center gap-1 whitespace-nowrap">
              {i > 0 && "+"}
              {icon ?? (known ? null : id)}
            </span>
          );
        }
        return (
          <span key={i} className="inline-flex items-center gap-1 whitespace-nowrap">
            {joiners[i]?.before}
            {icon}
            {known ? characterLabel(id, names) : id}
            {!known && (
              <span className="rounded bg-gray-700 px-1 text-[9px] font-bold text-gray-300" title={t("run_list.mod_hint")}>
                MOD
              </span>
            )}
            {joiners[i]?.after}
          </span>
        );
      })}
    </span>
  );
}

export function AscensionCell({ run }: { run: RunSummary }) {
  const { t } = useTranslation();
  return (
    <span className="inline-flex items-center gap-1">
      {run.ascension}
      {run.first_ascension_clear && (
        <span title={t("run_list.first_clear")} data-testid="first-clear">
          <Trophy size={12} className="text-amber-400" />
        </span>
      )}
    </span>
  );
}

/** Gold at the end over gold gained in the run, each in the language's grouping ("1,681"). */
export function GoldCell({ run }: { run: RunSummary }) {
  const fmt = useNumberFormat();
  return <span className="tabular-nums">{`${fmt.number(run.final_gold)} / ${fmt.number(run.total_gold_gained)}`}</span>;
}

export function LastActCell({ act, names }: { act: string; names: Names }) {
  const { t } = useTranslation();
  if (!act) return <>—</>;
  const roman = ROMAN_ACTS[act];
  return <>{roman ? t(`common.${roman}`) : actName(act, names)}</>;
}

export function BadgesCell({ run }: { run: RunSummary }) {
  if (!run.badges || run.badges.length === 0) return <>—</>;
  return (
    <span className="inline-flex flex-wrap items-center gap-0.5">
      {run.badges.map((b, i) => (
        <BadgeTooltip key={i} badgeId={b.id} rarity={b.rarity}>
          <BadgeIcon badgeId={b.id} size={20} />
        </BadgeTooltip>
      ))}
    </span>
  );
}

export function KilledByCell({ run, names }: { run: RunSummary; names: Names }) {
  const name = run.killed_by ? (Object.hasOwn(names, run.killed_by) ? names[run.killed_by] : formatEncounterName(run.killed_by)) : null;
  if (!name) return <>—</>;
  return (
    <MonsterHoverTooltip monsterId={run.killed_by} ascension={run.ascension}>
      {/* Inline flow: a long name wraps word by word beside and under the type chip. */}
      <span className="leading-6">
        <EncounterTypeIcon type={killerType(run.killed_by, run.killed_by_type, run.result)} className="align-middle" /> {name}
      </span>
    </MonsterHoverTooltip>
  );
}
