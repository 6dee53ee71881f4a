import { useTranslation } from "react-i18next";
import { fallbackNodeLabel, mapNodeStyle } from "./mapNodeStyles";

/** A small pill for a map node's type, named in the interface language; nothing for a type it does not know. */
export function MapNodeBadge({ type, label, className = "" }: { type: string | null | undefined; label?: string; className?: string }) {
  const { t } = useTranslation();
  const s = mapNodeStyle(type);
  if (!s) return null;
  const Glyph = s.glyph;
  return (
    <span className={`inline-flex items-center gap-1 rounded-full border px-1.5 py-0.5 text-xs ${s.classes} ${className}`} data-node-type={s.key}>
      <Glyph size={14} aria-hidden />
      {label ?? t(`encounter.${s.key}`, { defaultValue: fallbackNodeLabel(s.key) })}
    </span>
  );
}
