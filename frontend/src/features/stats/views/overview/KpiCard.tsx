import { isValidElement, type ReactElement, type ReactNode } from "react";
import { Users, type LucideIcon } from "lucide-react";
import { Skeleton } from "../../../../ui";
import { COMMUNITY_FIGURE_COLOR } from "../shared/colors";

export interface KpiCardProps {
  /** A lucide icon, or any element to put in the icon square. */
  icon: LucideIcon | ReactElement;
  label: ReactNode;
  /** The figure, already formatted. */
  value: ReactNode;
  /** The community's figure, already formatted; shown under the value when given. */
  communityValue?: ReactNode;
  communityLoading?: boolean;
  sub?: ReactNode;
  loading?: boolean;
  className?: string;
}

const given = (node: ReactNode) => node !== undefined && node !== null && node !== "" && node !== false;

/**
 * One key figure: icon and label on top, the value under them across the card's
 * full width (a character name must fit a card a seventh of the page wide), then
 * the community's figure and a small line; in the narrowest cards the value's type
 * steps down so a character's name ("Necrobinder") stays on one line. The label wraps between its words only;
 * when its longest word does not fit beside the icon, the label moves under the icon
 * and takes the card's width ("MAKS. WNIEBOWSTĄPIENIE" in a narrow card). Chinese and
 * Japanese labels keep their words whole the same way, and so does the small line
 * ("157放棄" is one word).
 */
export function KpiCard({ icon, label, value, communityValue, communityLoading = false, sub, loading = false, className }: KpiCardProps) {
  const Icon = isValidElement(icon) ? null : (icon as LucideIcon);
  return (
    <div className={`@container flex min-w-0 flex-col rounded-lg border border-gray-700 bg-gray-800/50 p-3 ${className ?? ""}`} data-testid="kpi-card">
      <div className="flex flex-wrap items-center gap-x-2 gap-y-1">
        <div className="flex h-7 w-7 shrink-0 items-center justify-center rounded-md bg-gray-700/60 text-gray-300">
          {Icon ? <Icon size={15} aria-hidden /> : (icon as ReactElement)}
        </div>
        <div className="min-w-min grow basis-0 text-[11px] leading-tight font-medium tracking-wider break-keep text-gray-400 uppercase">{label}</div>
      </div>
      {loading ? (
        <div className="mt-2 flex flex-col gap-1.5" data-testid="kpi-loading">
          <Skeleton className="h-6 w-20" />
          <Skeleton className="h-3 w-14" />
        </div>
      ) : (
        <>
          <div className="mt-1.5 text-base leading-tight font-bold break-words text-gray-100 tabular-nums @[8.5rem]:text-lg @[10rem]:text-xl @[13rem]:text-2xl">{value}</div>
          {given(communityValue) ? (
            <div className="mt-0.5 flex items-center gap-1 text-xs tabular-nums" style={{ color: COMMUNITY_FIGURE_COLOR, opacity: 0.6 }}>
              <Users size={12} aria-hidden className="shrink-0" />
              <span className="truncate">{communityValue}</span>
            </div>
          ) : (
            communityLoading && <Skeleton className="mt-1 h-3 w-12" />
          )}
          {given(sub) && <div className="mt-0.5 text-xs leading-snug break-keep text-gray-500">{sub}</div>}
        </>
      )}
    </div>
  );
}
