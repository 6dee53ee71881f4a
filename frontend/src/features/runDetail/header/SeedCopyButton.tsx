import { CheckCheck, Copy } from "lucide-react";
import { useTimedValue } from "../../settings/useTimedValue";

export const COPIED_MS = 2000;

/** Writes a text to the clipboard; answers whether it worked. */
export async function copyText(text: string): Promise<boolean> {
  try {
    await navigator.clipboard.writeText(text);
    return true;
  } catch {
    return false;
  }
}

export function SeedCopyButton({ seed, copyLabel, copiedLabel }: { seed: string; copyLabel: string; copiedLabel: string }) {
  const [copied, flash] = useTimedValue(false);
  return (
    <button
      type="button"
      title={copyLabel}
      onClick={() => void copyText(seed).then((ok) => ok && flash(true, COPIED_MS))}
      className="inline-flex items-center gap-1 font-mono text-gray-200 hover:text-white"
    >
      {seed}
      {copied ? <CheckCheck size={12} className="text-emerald-400" role="img" aria-label={copiedLabel} /> : <Copy size={12} aria-hidden />}
    </button>
  );
}
