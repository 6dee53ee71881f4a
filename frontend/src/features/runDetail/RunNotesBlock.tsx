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

// These texts have no translations: every language shows the English ones.
const NOTES_TEXT = {
  disclaimer:
    "Your notes are public and visible to all users. Please be respectful: no insults, discriminatory content, harassment, or malicious links. Any violation may result in the removal of your notes or the suspension of your account.",
  save: "Save",
  saving: "Saving…",
  cancel: "Cancel",
  edit: "Edit notes",
  add: "Add a note",
};

export function RunNotesBlock({ rowId, notes, editing, setEditing, onSave }: RunNotesBlockProps) {
  const { t } = useTranslation();
  const text = (key: keyof typeof NOTES_TEXT, full: string) => t(full, { defaultValue: NOTES_TEXT[key] });
  if (editing) {
    return (
      <div className="space-y-2">
        <Callout ping={false}>{text("disclaimer", "run_detail.notes_disclaimer")}</Callout>
        <Suspense fallback={<Skeleton className="h-40 w-full" />}>
          {/* A fresh editor per row, so text written for one run never lands on another. */}
          <LazyRunNotesEditor
            key={rowId}
            initialValue={notes ?? ""}
            labels={{
              save: text("save", "run_detail.notes_save"),
              saving: text("saving", "run_detail.notes_saving"),
              cancel: text("cancel", "run_detail.notes_cancel"),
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
          title={text("edit", "run_detail.notes_edit")}
          aria-label={text("edit", "run_detail.notes_edit")}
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
      {text("add", "run_detail.notes_add")}
    </button>
  );
}
