/** The short stroke that stands for a line in a legend; dashed for the community's lines. */
export function LineSwatch({ color, dashed = false, className }: { color: string; dashed?: boolean; className?: string }) {
  return (
    <svg width="14" height="6" aria-hidden className={className}>
      <line x1="0" y1="3" x2="14" y2="3" stroke={color} strokeWidth="2" strokeDasharray={dashed ? "4 2" : undefined} />
    </svg>
  );
}
