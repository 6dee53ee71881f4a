import { Shield, Swords } from "lucide-react";
import type { ReactNode } from "react";
import { useTranslation } from "react-i18next";
import { BetaBadge, getEncounterMonsters, getPower, monsterImageUrl, siteImageUrl, type Monster } from "../../../gameData";
import { useGameNames, usePowerNames } from "../../../gameData";
import { HoverTooltip } from "../../../ui";
import { preloadImage } from "../../cardText";
import { ascensionApplies, monsterHpRange, moveDamage } from "./monsterFigures";

export interface MonsterLabels {
  hp?: string;
  attacks?: string;
  moves?: string;
  boss?: string;
  elite?: string;
  normal?: string;
  /** The short form of an ascension level ("A8"); the amber mark adds "+" for "from here up". */
  ascension?: (level: number) => string;
}

const TYPE_CLASSES: Readonly<Record<string, string>> = {
  boss: "bg-red-500/20 text-red-300 border-red-500/40",
  elite: "bg-amber-500/20 text-amber-300 border-amber-500/40",
};
const EMPTY: Readonly<Record<string, string>> = {};

interface PreviewProps {
  monsterId: string;
  ascension?: number | null;
  gameNames?: Readonly<Record<string, string>>;
  powerNames?: Readonly<Record<string, string>>;
  labels?: MonsterLabels;
}

function MonsterCard({ monster, ascension, gameNames, powerNames, labels }: { monster: Monster; ascension?: number | null; gameNames: Readonly<Record<string, string>>; powerNames: Readonly<Record<string, string>>; labels: Required<MonsterLabels> }) {
  const image = monsterImageUrl(monster);
  const hp = monsterHpRange(monster, ascension);
  const typeLabel = monster.type === "boss" ? labels.boss : monster.type === "elite" ? labels.elite : monster.type === "normal" ? labels.normal : monster.type;
  const name = gameNames[`MONSTER.${monster.key}`] ?? monster.name;
  return (
    <div className="w-[200px] rounded-lg border border-gray-700 bg-gray-900 p-2 text-xs text-gray-300" data-testid="monster-card">
      {image && <img src={image} alt="" className="mx-auto mb-1 max-h-24" />}
      <div className="flex items-center gap-1">
        <span className="font-semibold text-gray-100">{name}</span>
        <BetaBadge entityType="monsters" entityId={monster.key} variant="inline" />
        <span className={`ml-auto rounded border px-1 ${TYPE_CLASSES[monster.type] ?? "border-gray-600 bg-gray-700/40 text-gray-300"}`}>{typeLabel}</span>
      </div>
      {hp && (
        <div className="mt-1">
          {labels.hp} {hp}
          {ascensionApplies(ascension) && monster.min_hp_ascension != null && <span className="ml-1 text-amber-400">{labels.ascension(ascension!)}+</span>}
        </div>
      )}
      {monster.moves.length > 0 && (
        <div className="mt-1">
          <div className="text-gray-500">{labels.moves}</div>
          {monster.moves.map((move) => {
            const dmg = moveDamage(move, ascension);
            const powers = move.powers ?? [];
            const plain = !dmg && move.block == null && move.heal == null && powers.length === 0;
            return (
              <div key={move.id} className="flex flex-wrap items-center gap-1">
                <span className="text-gray-200">{move.name}</span>
                {dmg && <span className="inline-flex items-center gap-0.5 text-red-300"><Swords size={10} aria-hidden />{dmg}</span>}
                {move.block != null && <span className="inline-flex items-center gap-0.5 text-sky-300"><Shield size={10} aria-hidden />{move.block}</span>}
                {move.heal != null && <span className="text-emerald-300">heal {move.heal}</span>}
                {powers.map((p, i) => {
                  const entry = getPower(p.power_id);
                  const icon = siteImageUrl(entry);
                  return (
                    <span key={i} className={`inline-flex items-center gap-0.5 rounded px-1 ${entry?.type === "buff" ? "text-emerald-300" : "text-orange-300"}`}>
                      {icon && <img src={icon} alt="" className="h-3 w-3" />}
                      {p.amount > 0 ? `+${p.amount}` : p.amount} {powerNames[p.power_id] ?? p.power_id}
                      {p.target === "player" && " (you)"}
                    </span>
                  );
                })}
                {plain && move.intent && <span className="italic text-gray-500">{move.intent}</span>}
              </div>
            );
          })}
        </div>
      )}
    </div>
  );
}

/** One card per monster of an encounter (or the monster itself), side by side. */
export function MonsterPreview({ monsterId, ascension, gameNames = EMPTY, powerNames = EMPTY, labels = {} }: PreviewProps) {
  const full: Required<MonsterLabels> = {
    hp: labels.hp ?? "HP",
    attacks: labels.attacks ?? "Attacks",
    moves: labels.moves ?? labels.attacks ?? "Moves",
    boss: labels.boss ?? "Boss",
    elite: labels.elite ?? "Elite",
    normal: labels.normal ?? "Normal",
    ascension: labels.ascension ?? ((level) => `A${level}`),
  };
  return (
    <div className="flex gap-2">
      {getEncounterMonsters(monsterId).map((m) => (
        <MonsterCard key={m.key} monster={m} ascension={ascension} gameNames={gameNames} powerNames={powerNames} labels={full} />
      ))}
    </div>
  );
}

/** The monster preview on hover; children alone when the id names no known monster. */
export function MonsterTooltip({ children, ...preview }: PreviewProps & { children?: ReactNode }) {
  const monsters = getEncounterMonsters(preview.monsterId);
  if (monsters.length === 0) return <>{children}</>;
  const preload = () => monsters.forEach((m) => preloadImage(monsterImageUrl(m)));
  return (
    <HoverTooltip content={<MonsterPreview {...preview} />} onHoverStart={preload}>
      {children}
    </HoverTooltip>
  );
}

/** The monster tooltip with the player's language and the interface's labels. */
export function MonsterHoverTooltip({ monsterId, ascension, children }: { monsterId: string; ascension?: number | null; children?: ReactNode }) {
  const { t } = useTranslation();
  const gameNames = useGameNames();
  const powerNames = usePowerNames();
  const labels: MonsterLabels = {
    hp: t("monster.hp", { defaultValue: "HP" }),
    attacks: t("monster.attacks", { defaultValue: "Attacks" }),
    moves: t("monster.moves", { defaultValue: "Moves" }),
    boss: t("monster.type_boss", { defaultValue: "Boss" }),
    elite: t("monster.type_elite", { defaultValue: "Elite" }),
    normal: t("monster.type_normal", { defaultValue: "Normal" }),
    ascension: (level) => t("common.ascension_short", { level }),
  };
  return (
    <MonsterTooltip monsterId={monsterId} ascension={ascension} gameNames={gameNames} powerNames={powerNames} labels={labels}>
      {children}
    </MonsterTooltip>
  );
}

