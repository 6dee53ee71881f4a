import type { ReactNode } from "react";

/**
 * A chart tooltip's `content` that draws the hovered point from the data the
 * chart was given (the chart hands it back as the first payload's `payload`),
 * and nothing while no point is hovered.
 */
export function pointTooltip<P>(render: (point: P) => ReactNode) {
  return ({ active, payload }: { active?: boolean; payload?: readonly { payload?: unknown }[] }): ReactNode => {
    const point = active ? (payload?.[0]?.payload as P | undefined) : undefined;
    return point ? render(point) : null;
  };
}
