import { useEffect, useRef, useState, type ClipboardEvent, type KeyboardEvent } from "react";
import { pastedDigits } from "./accountRules";

export interface OtpInputProps {
  length?: number;
  onComplete: (code: string) => void;
  disabled?: boolean;
}

/** One box per digit of a one-time code; the code is reported whenever every box holds a digit. */
export function OtpInput({ length = 6, onComplete, disabled = false }: OtpInputProps) {
  const [digits, setDigits] = useState<string[]>(() => Array<string>(length).fill(""));
  const boxes = useRef<(HTMLInputElement | null)[]>([]);

  useEffect(() => {
    boxes.current[0]?.focus();
  }, []);

  const update = (next: string[], focusAt: number | null) => {
    setDigits(next);
    if (focusAt !== null) boxes.current[focusAt]?.focus();
    if (next.every((d) => d !== "")) onComplete(next.join(""));
  };

  const onChange = (index: number, value: string) => {
    // A box holds one digit or nothing; a letter (or anything else) leaves it as it was.
    const digit = value.slice(-1);
    if (value !== "" && !/^\d$/.test(digit)) return;
    const next = [...digits];
    next[index] = value === "" ? "" : digit;
    update(next, value !== "" && index < length - 1 ? index + 1 : null);
  };

  const onKeyDown = (index: number, e: KeyboardEvent<HTMLInputElement>) => {
    if (e.key === "Backspace" && digits[index] === "" && index > 0) boxes.current[index - 1]?.focus();
  };

  const onPaste = (index: number, e: ClipboardEvent<HTMLInputElement>) => {
    if (index !== 0) return;
    e.preventDefault();
    const pasted = pastedDigits(e.clipboardData.getData("text"), length);
    if (pasted.length === 0) return;
    const next = Array<string>(length).fill("");
    pasted.forEach((d, i) => (next[i] = d));
    update(next, Math.min(pasted.length, length - 1));
  };

  return (
    <div className="flex justify-center gap-2">
      {digits.map((digit, i) => (
        <input
          key={i}
          ref={(el) => {
            boxes.current[i] = el;
          }}
          aria-label={`${i + 1}`}
          inputMode="numeric"
          autoComplete={i === 0 ? "one-time-code" : "off"}
          maxLength={2}
          value={digit}
          disabled={disabled}
          onChange={(e) => onChange(i, e.target.value)}
          onKeyDown={(e) => onKeyDown(i, e)}
          onPaste={(e) => onPaste(i, e)}
          className="h-11 w-9 rounded-md border border-gray-600 bg-gray-900 text-center text-lg text-gray-100 focus:border-emerald-500 focus:outline-none disabled:opacity-50"
        />
      ))}
    </div>
  );
}
