import { noVerticalLines } from "./axis";

/** Axis and grid look of the dark cards, the same on every statistics chart. */
export const AXIS_TICK = { fill: "#9ca3af", fontSize: 11 } as const;
export const AXIS_LINE = { stroke: "#4b5563" } as const;
export const GRID_STROKE = "#374151";

/** The dashed horizontal grid of the cartesian charts; vertical lines are neither drawn nor worked out. */
export const HORIZONTAL_GRID = { strokeDasharray: "3 3", stroke: GRID_STROKE, vertical: false, verticalCoordinatesGenerator: noVerticalLines } as const;

/** The band behind the hovered bar or bucket of a bar chart. */
export const BAR_CURSOR = { fill: "rgba(255, 255, 255, 0.04)", stroke: "none" } as const;
