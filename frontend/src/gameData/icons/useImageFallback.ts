import { useState } from "react";

/**
 * The picture to show, or null once it failed: a picture that fails keeps its
 * fallback glyph for the component's life, even if the address stays the same.
 */
export function useImageFallback(src: string | null): [string | null, () => void] {
  const [failed, setFailed] = useState(false);
  return [failed ? null : src, () => setFailed(true)];
}
