/** Colours every statistics view draws with, so a win is the same green everywhere. */

export const RESULT_COLORS = {
  win: "#34d399",
  loss: "#f87171",
  abandon: "#9ca3af",
} as const;

export const ENCOUNTER_TYPE_COLORS: Readonly<Record<string, string>> = {
  boss: "#f87171",
  elite: "#fbbf24",
  combat: "#9ca3af",
  event: "#c084fc",
  shop: "#34d399",
  rest: "#38bdf8",
  treasure: "#facc15",
  ancient: "#818cf8",
};

export const OTHER_ENCOUNTER_COLOR = "#6b7280";

export function encounterTypeColor(type: string | null | undefined): string {
  return (type && ENCOUNTER_TYPE_COLORS[type.toLowerCase()]) || OTHER_ENCOUNTER_COLOR;
}

/** Community series: grey dashed lines, or faint bars in the series colour. */
export const COMMUNITY_LINE = { stroke: "#9ca3af", strokeDasharray: "6 3", strokeOpacity: 0.6 } as const;
export const COMMUNITY_BAR = { fillOpacity: 0.2, strokeOpacity: 0.3 } as const;

/** Pale green of community key figures. */
export const COMMUNITY_FIGURE_COLOR = "#6ee7b7";
