import { ChevronUp } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { useTranslation } from "react-i18next";
import { LANGUAGES, LANGUAGE_STORAGE_KEY } from "../../i18n/languages";
import { ScrollArea } from "../../ui/ScrollArea";

export function LanguageMenu({ currentLang, collapsed }: { currentLang: string; collapsed: boolean }) {
  const { i18n } = useTranslation();
  const [open, setOpen] = useState(false);
  const root = useRef<HTMLDivElement>(null);

  useEffect(() => {
    if (!open) return;
    const close = (e: MouseEvent) => {
      if (root.current && e.target instanceof Node && !root.current.contains(e.target)) setOpen(false);
    };
    document.addEventListener("mousedown", close);
    return () => document.removeEventListener("mousedown", close);
  }, [open]);

  const choose = (code: string) => {
    void i18n.changeLanguage(code);
    try {
      // Plain text, not JSON: the language detection reads the bare code.
      localStorage.setItem(LANGUAGE_STORAGE_KEY, code);
    } catch {
      // The choice then holds for this page only.
    }
    setOpen(false);
  };

  return (
    <div ref={root} className="relative">
      <button
        type="button"
        aria-haspopup="listbox"
        aria-expanded={open}
        data-testid="language-button"
        onClick={() => setOpen((o) => !o)}
        className="flex items-center gap-1 rounded px-1.5 py-1 text-xs font-semibold text-gray-400 hover:bg-gray-800 hover:text-gray-200"
      >
        {currentLang.toUpperCase()}
        {!collapsed && <ChevronUp size={12} className={`transition-transform ${open ? "" : "rotate-180"}`} />}
      </button>
      {open && (
        <div className={`absolute bottom-full z-50 mb-1 min-w-[100px] rounded-lg border border-gray-700 bg-gray-900 shadow-xl ${collapsed ? "left-0" : "right-0"}`}>
          <ScrollArea className="max-h-[320px] overflow-y-auto py-1">
            <ul role="listbox">
              {LANGUAGES.map((l) => (
                <li key={l.code} role="option" aria-selected={l.code === currentLang}>
                  <button
                    type="button"
                    onClick={() => choose(l.code)}
                    className={`flex w-full items-center gap-2 px-3 py-1.5 text-left text-xs whitespace-nowrap hover:bg-gray-800 ${l.code === currentLang ? "bg-gray-800 text-emerald-400" : "text-gray-300"}`}
                  >
                    <span className="w-5 font-bold">{l.code.toUpperCase()}</span>
                    <span>{l.label}</span>
                  </button>
                </li>
              ))}
            </ul>
          </ScrollArea>
        </div>
      )}
    </div>
  );
}
