import { CircleQuestionMark } from "lucide-react";
import { relicImageUrl } from "../images";
import { useImageFallback } from "./useImageFallback";

export interface RelicIconProps {
  relicId: string;
  /** The character whose own picture of the relic to prefer, as "CHARACTER.X" or "x". */
  character?: string | null;
  size?: number;
  className?: string;
}

export function RelicIcon({ relicId, character, size = 24, className }: RelicIconProps) {
  const [src, fail] = useImageFallback(relicImageUrl(relicId, character));
  if (!src) return <CircleQuestionMark size={size} className={["text-gray-500", className].filter(Boolean).join(" ")} aria-hidden="true" data-testid="relic-glyph" />;
  return <img src={src} width={size} height={size} loading="lazy" alt="" className={className} onError={fail} />;
}
