import type { ReactNode } from "react";

/** A dialog over the whole window; `backdrop` is the black backdrop's opacity class. */
export function Modal({ children, backdrop = "bg-black/60", label }: { children: ReactNode; backdrop?: string; label: string }) {
  return (
    <div className={`fixed inset-0 z-50 flex items-center justify-center ${backdrop}`}>
      <div role="dialog" aria-modal="true" aria-label={label} className="w-full max-w-md rounded-xl border border-gray-700 bg-gray-800 p-6 shadow-xl">
        {children}
      </div>
    </div>
  );
}

export interface ConfirmDialogProps {
  title: string;
  description: string;
  warning?: string;
  cancelLabel: string;
  confirmLabel: string;
  danger?: boolean;
  busy?: boolean;
  error?: string | null;
  onCancel: () => void;
  onConfirm: () => void;
}

export function ConfirmDialog(p: ConfirmDialogProps) {
  return (
    <Modal label={p.title}>
      <h3 className="mb-2 text-lg font-semibold text-gray-100">{p.title}</h3>
      <p className="text-sm text-gray-300">{p.description}</p>
      {p.warning && <p className="mt-3 text-sm text-amber-400">{p.warning}</p>}
      {p.error && <p role="alert" className="mt-3 text-sm text-red-400">{p.error}</p>}
      <div className="mt-5 flex justify-end gap-2">
        <button type="button" disabled={p.busy} onClick={p.onCancel} className="rounded-lg px-4 py-2 text-sm text-gray-300 hover:bg-gray-700 disabled:opacity-50">
          {p.cancelLabel}
        </button>
        <button
          type="button"
          disabled={p.busy}
          onClick={p.onConfirm}
          className={`rounded-lg px-4 py-2 text-sm font-medium text-white disabled:opacity-50 ${p.danger ? "bg-red-600 hover:bg-red-500" : "bg-emerald-600 hover:bg-emerald-500"}`}
        >
          {p.busy ? "..." : p.confirmLabel}
        </button>
      </div>
    </Modal>
  );
}
