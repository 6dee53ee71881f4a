import { useTranslation } from "react-i18next";
import { MapNodeBadge, mapNodeStyle } from "../runDetail";

/** The map-node chip of an encounter type, labelled in the interface language; nothing for unknown types. */
export function EncounterTypeIcon({ type, className = "" }: { type: string | null | undefined; className?: string }) {
  const { t } = useTranslation();
  const style = mapNodeStyle(type);
  if (!style) return null;
  return <MapNodeBadge type={type} label={t(`encounter.${style.key}`)} className={className} />;
}
