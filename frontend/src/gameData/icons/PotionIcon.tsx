import { FlaskConical } from "lucide-react";
import { potionImageUrl } from "../images";
import { useImageFallback } from "./useImageFallback";

export interface PotionIconProps {
  potionId: string;
  size?: number;
  className?: string;
}

export function PotionIcon({ potionId, size = 24, className }: PotionIconProps) {
  const [src, fail] = useImageFallback(potionImageUrl(potionId));
  if (!src) return <FlaskConical size={size} className={["text-teal-400", className].filter(Boolean).join(" ")} aria-hidden="true" data-testid="potion-glyph" />;
  return <img src={src} width={size} height={size} loading="lazy" alt="" className={className} onError={fail} />;
}
