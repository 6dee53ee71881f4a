import { useState } from "react";

type ImageResolver = (enchantmentId: string) => string | null;

let resolveImage: ImageResolver = () => null;

/**
 * The game-data catalogue owns picture addresses; it registers its resolver
 * here so the shared icon does not depend on the catalogue module.
 */
export function setEnchantmentImageResolver(resolver: ImageResolver): void {
  resolveImage = resolver;
}

function WandGlyph({ size, className }: { size: number; className?: string }) {
  return (
    <svg
      width={size}
      height={size}
      viewBox="0 0 24 24"
      fill="none"
      stroke="currentColor"
      strokeWidth={2}
      strokeLinecap="round"
      strokeLinejoin="round"
      className={`text-purple-400 ${className ?? ""}`}
      data-testid="enchantment-glyph"
    >
      <path d="M4 20 15 9" />
      <path d="M17 3v4M15 5h4M20 10v2M19 11h2M11 2v2M10 3h2" />
    </svg>
  );
}

export function EnchantmentIcon({ enchantmentId, size = 16, className }: { enchantmentId: string; size?: number; className?: string }) {
  const [failed, setFailed] = useState(false);
  const src = resolveImage(enchantmentId);
  if (!src || failed) return <WandGlyph size={size} className={className} />;
  return <img src={src} width={size} height={size} loading="lazy" alt="" className={className} onError={() => setFailed(true)} />;
}
