import { Info } from "lucide-react";
import type { ReactNode } from "react";
import { getCharacterColor, isKnownCharacter } from "./characters";

interface Tone {
  border: string;
  background: string;
  icon: string;
  ping: string;
  text: string;
}

export const CALLOUT_TONES: Readonly<Record<"blue" | "amber", Tone>> = {
  blue: { border: "border-blue-500/30", background: "bg-blue-950/40", icon: "text-blue-400", ping: "border-blue-400/50", text: "text-blue-300" },
  amber: { border: "border-amber-500/30", background: "bg-amber-950/40", icon: "text-amber-400", ping: "border-amber-400/50", text: "text-amber-300" },
};

function InfoIcon({ tone, ping }: { tone: Tone; ping: boolean }) {
  return (
    <span className="relative flex h-4 w-4 shrink-0 items-center justify-center">
      {ping && <span className={`absolute inset-0 animate-ping rounded-full border ${tone.ping}`} />}
      <Info size={16} className={tone.icon} />
    </span>
  );
}

export function Callout({ children, ping = true, tone = "blue" }: { children?: ReactNode; ping?: boolean; tone?: string }) {
  const t = tone === "amber" ? CALLOUT_TONES.amber : CALLOUT_TONES.blue;
  return (
    <div className={`flex items-start gap-2 rounded-lg border ${t.border} ${t.background} px-3 py-2`}>
      <InfoIcon tone={t} ping={ping} />
      <div className={`text-sm ${t.text}`}>{children}</div>
    </div>
  );
}

export function CharacterSelectCallout({
  characters,
  onSelect,
  label,
}: {
  characters: readonly { value: string; label: string }[];
  onSelect: (key: string) => void;
  label: ReactNode;
}) {
  const tone = CALLOUT_TONES.blue;
  return (
    <div className={`flex flex-col gap-3 rounded-lg border ${tone.border} ${tone.background} p-3`}>
      <div className="flex items-center gap-2">
        <InfoIcon tone={tone} ping />
        <span className={`text-sm ${tone.text}`}>{label}</span>
      </div>
      <div className="flex flex-wrap gap-2">
        {characters.filter((c) => isKnownCharacter(c.value)).map((c) => (
          <button
            key={c.value}
            type="button"
            title={c.label}
            onClick={() => onSelect(c.value)}
            className="h-12 w-12 overflow-hidden rounded-lg border-2 border-gray-700 bg-gray-800 transition-colors hover:[border-color:var(--char-color)]"
            style={{ ["--char-color" as string]: getCharacterColor(c.value) }}
          >
            <img
              src={`/characters/character_icon_${c.value.replace("CHARACTER.", "").toLowerCase()}.png`}
              alt={c.label}
              className="h-full w-full object-cover"
            />
          </button>
        ))}
      </div>
    </div>
  );
}
