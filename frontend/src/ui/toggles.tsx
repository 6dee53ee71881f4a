import { useEffect, useRef, useState, type ReactNode } from "react";

export function ToggleChip({
  active,
  onChange,
  disabled = false,
  children,
}: {
  active: boolean;
  onChange: (next: boolean) => void;
  disabled?: boolean;
  children?: ReactNode;
}) {
  const look = disabled ? "!bg-gray-800 text-gray-600 cursor-not-allowed" : active ? "!bg-gray-600 text-gray-200" : "text-gray-500";
  return (
    <button
      type="button"
      aria-pressed={active}
      disabled={disabled}
      onClick={() => !disabled && onChange(!active)}
      className={`rounded bg-gray-800/60 px-2 py-0.5 text-xs transition-colors ${look}`}
    >
      {children}
    </button>
  );
}

const PING_MS = 500;

export function ToggleSwitch({
  checked,
  onChange,
  disabled = false,
  loading = false,
  label,
  icon,
}: {
  checked: boolean;
  onChange: (next: boolean) => void;
  disabled?: boolean;
  loading?: boolean;
  label?: ReactNode;
  icon?: ReactNode;
}) {
  const [ping, setPing] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  useEffect(() => () => clearTimeout(timer.current), []);

  const look = disabled
    ? "bg-gray-800 text-gray-600 border border-gray-700 cursor-not-allowed"
    : checked
      ? "bg-emerald-500/10 border border-emerald-500/50 text-emerald-400"
      : "bg-gray-700 border border-gray-600/40 text-gray-500";
  return (
    <button
      type="button"
      role="switch"
      aria-checked={checked}
      disabled={disabled}
      onClick={() => {
        if (disabled) return;
        if (!checked) {
          setPing(true);
          clearTimeout(timer.current);
          timer.current = setTimeout(() => setPing(false), PING_MS);
        }
        onChange(!checked);
      }}
      className={`relative inline-flex items-center gap-1.5 rounded-md px-2 py-1 text-xs transition-colors ${look}`}
    >
      {ping && <span className="absolute inset-0 animate-ping rounded-md border border-emerald-400/60" data-testid="switch-ping" />}
      {loading ? <span className="h-3 w-3 animate-spin rounded-full border-2 border-current border-t-transparent" /> : icon}
      {label}
    </button>
  );
}
