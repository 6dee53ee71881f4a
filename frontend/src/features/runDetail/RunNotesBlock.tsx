import { Pencil, Plus } from "lucide-react";
import { Suspense } from "react";
import { useTranslation } from "react-i18next";
import { Callout, Skeleton } from "../../ui";
import { LazyRunNotesEditor, RunNotesViewer } from "../runNotes";

export interface RunNotesBlockProps {
  rowId: string;
  notes: string | null;
  editing: boolean;
  setEditing: (editing: boolean) => void;
  /** Saves for this row; answers whether the row is still the one on screen. */
  onSave: (rowId: string, notes: string | null) => Promise<boolean>;
}

export function RunNotesBlock({ rowId, notes, editing, setEditing, onSave }: RunNotesBlockProps) {
  const { t } = useTranslation();
  if (editing) {
    return (
      <div className="space-y-2">
        <Callout ping={false}>{t("run_detail.notes_disclaimer")}</Callout>
        <Suspense fallback={<Skeleton className="h-40 w-full" />}>
          {/* A fresh editor per row, so text written for one run never lands on another. */}
          <LazyRunNotesEditor
            key={rowId}
            initialValue={notes ?? ""}
            labels={{
              save: t("run_detail.notes_save"),
              saving: t("run_detail.notes_saving"),
              cancel: t("run_detail.notes_cancel"),
            }}
            onCancel={() => setEditing(false)}
            onSave={async (markdown) => {
              if (await onSave(rowId, markdown)) setEditing(false);
            }}
          />
        </Suspense>
      </div>
    );
  }
  if (notes) {
    return (
      <div className="relative">
        <RunNotesViewer notes={notes} />
        <button
          type="button"
          title={t("run_detail.notes_edit")}
          aria-label={t("run_detail.notes_edit")}
          onClick={() => setEditing(true)}
          className="absolute right-2 top-2 rounded p-1 text-gray-400 hover:bg-gray-700 hover:text-gray-100"
        >
          <Pencil size={14} aria-hidden />
        </button>
      </div>
    );
  }
  return (
    <button
      type="button"
      onClick={() => setEditing(true)}
      className="flex w-full items-center justify-center gap-2 rounded-lg border border-dashed border-gray-600 py-3 text-sm text-gray-400 hover:border-gray-500 hover:text-gray-200"
    >
      <Plus size={14} aria-hidden />
      {t("run_detail.notes_add")}
    </button>
  );
}
