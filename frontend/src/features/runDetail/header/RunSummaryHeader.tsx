import { useTranslation } from "react-i18next";
import { useCountText } from "../../../i18n";
import { useGameNames } from "../../../gameData";
import { MonsterHoverTooltip } from "../tooltips/MonsterTooltip";
import type { Badge, RunSummary } from "../types";
import { RunHeader, type RunHeaderLabels } from "./RunHeader";
import { useDurationFormat } from "../../../i18n/numberFormat";
import { actName, formatGameMode, gameModeKey, modifiersText, runCharacterName } from "./runHeaderText";

/** The run's header with names from the player's language and the interface's labels. */
export function RunSummaryHeader({ run, badges }: { run: RunSummary; badges: readonly Badge[] }) {
  const { t, i18n } = useTranslation();
  const countText = useCountText();
  const names = useGameNames();
  const duration = useDurationFormat();
  const modeKey = gameModeKey(run.game_mode);
  const labels: RunHeaderLabels = {
    ascension: t("run_summary.ascension", { n: run.ascension }),
    players: run.player_count > 1 ? countText("run_summary.players", run.player_count) : null,
    result: { win: t("run_summary.victory"), loss: t("run_summary.defeat"), abandon: t("run_summary.abandon") },
    killedBy: t("run_summary.killed_by"),
    hp: t("run_summary.hp"),
    gold: t("run_summary.gold"),
    duration: t("run_summary.duration"),
    actReached: t("run_summary.act_reached"),
    seed: t("run_summary.seed"),
    date: t("run_summary.date"),
    version: t("run_summary.version"),
    copySeed: t("run_summary.copy_seed"),
    seedCopied: t("run_summary.seed_copied"),
    badges: t("run_summary.badges"),
    formatDuration: duration,
  };
  return (
    <RunHeader
      run={run}
      characterName={runCharacterName(run, names)}
      locale={i18n.language}
      gameMode={modeKey ? t(modeKey) : formatGameMode(run.game_mode)}
      modifiers={modifiersText(run, names)}
      labels={labels}
      badges={badges}
      renderKilledByTooltip={(children) => (
        <MonsterHoverTooltip monsterId={run.killed_by} ascension={run.ascension}>
          {children}
        </MonsterHoverTooltip>
      )}
      resolveAct={(id) => actName(id, names)}
    />
  );
}
