import { FileWarning, Hourglass, Shield, Skull, Sword, Trophy, Zap, type LucideIcon } from "lucide-react";
import { CARD_TYPE_TEXT_CLASS } from "../constants";
import { own } from "../own";

const GLYPHS: Readonly<Record<string, LucideIcon>> = {
  attack: Sword,
  skill: Shield,
  power: Zap,
  status: Hourglass,
  curse: Skull,
  quest: Trophy,
};

export interface CardTypeIconProps {
  type: string | null | undefined;
  size?: number;
  className?: string;
  colored?: boolean;
}

/** A line glyph per card type; an unknown type shows a card with an exclamation mark. */
export function CardTypeIcon({ type, size = 16, className, colored = true }: CardTypeIconProps) {
  const Glyph = (type && own(GLYPHS, type)) || FileWarning;
  const tint = colored && type ? own(CARD_TYPE_TEXT_CLASS, type) : undefined;
  const classes = [tint, className].filter(Boolean).join(" ");
  return <Glyph size={size} className={classes || undefined} aria-hidden="true" data-card-type={type ?? "unknown"} />;
}
