/**
 * A download's progress: filled to the known share, or full and pulsing while
 * the share cannot be known (no announced size, or installing).
 */
export function UpdateProgressBar({ percent, className = "h-1.5" }: { percent: number | null; className?: string }) {
  const known = percent !== null;
  return (
    <div className={`overflow-hidden rounded-full bg-gray-700/70 ${className}`} data-testid="update-progress">
      <div
        data-testid="update-progress-fill"
        className={`h-full rounded-full bg-amber-400 ${known ? "transition-[width] duration-300" : "animate-[pulse_1.5s_ease-in-out_infinite]"}`}
        style={{ width: `${known ? Math.min(100, Math.max(0, percent)) : 100}%` }}
      />
    </div>
  );
}
