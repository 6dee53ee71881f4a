/** Text colours of the figures, by how far they sit from neutral. */

export function eloTone(elo: number): string {
  if (elo < 1450) return "text-red-400";
  if (elo < 1500) return "text-amber-400";
  if (elo < 1600) return "text-emerald-400";
  if (elo < 1700) return "text-sky-400";
  return "text-blue-400";
}

export function warTone(war: number): string {
  if (war >= 5) return "text-emerald-400";
  if (war >= 1) return "text-emerald-300";
  if (war > -1) return "text-gray-400";
  if (war > -5) return "text-red-300";
  return "text-red-400";
}

/** A difference within one point either way reads as no difference. */
export function deltaTone(delta: number): { arrow: string; className: string } {
  if (delta > 1) return { arrow: "↑", className: "text-emerald-400" };
  if (delta < -1) return { arrow: "↓", className: "text-red-400" };
  return { arrow: "", className: "text-yellow-400" };
}
