/**
 * The pieces of the horizontal rate bars (the win rate per character, the relic
 * tier list). A row's shape spans the whole 0-100 % track, so both of its figures
 * are measured on the same scale: one as a solid bar, the figure it is held
 * against as an outlined one.
 */

interface Box {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The faint full-length track behind a row's bars. */
export function RateTrack({ x, y, width, height }: Box) {
  return <rect x={x} y={y} width={width} height={height} rx={4} fill="#374151" fillOpacity={0.25} />;
}

/** The row's main figure, rounded like its track. */
export function SolidRateBar({ x, y, width, height, color }: Box & { color: string }) {
  return <rect x={x} y={y} width={width} height={height} rx={4} fill={color} />;
}

/** The figure the main one is held against: faintly filled and outlined in the same colour. */
export function OutlinedRateBar({ x, y, width, height, color, strokeOpacity }: Box & { color: string; strokeOpacity: number }) {
  return <rect x={x} y={y} width={width} height={height} rx={3} fill={color} fillOpacity={0.15} stroke={color} strokeOpacity={strokeOpacity} />;
}
