import { useEffect, useState } from "react";

const FADE_MS = 300;

export function Toast({ message, duration = 4000, onDone }: { message: string; duration?: number; onDone: () => void }) {
  const [fading, setFading] = useState(false);

  useEffect(() => {
    setFading(false);
    let done: ReturnType<typeof setTimeout> | undefined;
    const fade = setTimeout(() => {
      setFading(true);
      done = setTimeout(onDone, FADE_MS);
    }, duration);
    return () => {
      clearTimeout(fade);
      clearTimeout(done);
    };
  }, [message, duration, onDone]);

  return (
    <div
      role="status"
      className="fixed right-6 bottom-6 z-50 rounded-lg bg-emerald-600 px-4 py-2 text-sm text-white shadow-lg transition-opacity duration-300"
      style={{ opacity: fading ? 0 : 1 }}
    >
      {message}
    </div>
  );
}
