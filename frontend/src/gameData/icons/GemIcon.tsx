import { Gem } from "lucide-react";

/** A cut gem, drawn where a relic list has no picture. */
export function GemIcon({ size = 16, className }: { size?: number; className?: string }) {
  return <Gem size={size} className={className} aria-hidden="true" />;
}
