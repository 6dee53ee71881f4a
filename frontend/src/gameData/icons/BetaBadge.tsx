import { useTranslation } from "react-i18next";
import { isBetaEntity } from "../lookups";

export interface BetaBadgeProps {
  /** A part of the beta catalogue: "cards", "relics", "monsters", "encounters" or "powers". */
  entityType: string;
  entityId: string;
  variant?: "default" | "inline";
}

/** Marks an entity that exists only in the game's beta build. */
export function BetaBadge({ entityType, entityId, variant = "default" }: BetaBadgeProps) {
  const { t } = useTranslation();
  if (!isBetaEntity(entityType, entityId)) return null;
  const size = variant === "inline" ? "px-1 text-[9px] leading-3" : "px-1.5 py-0.5 text-[10px] leading-none";
  return <span className={`inline-block rounded bg-purple-500/20 font-semibold uppercase tracking-wide text-purple-300 ${size}`}>{t("common.beta")}</span>;
}
