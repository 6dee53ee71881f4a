import { ImageIcon, Trash2 } from "lucide-react";
import { useCallback, useEffect, useRef } from "react";
import { useTranslation } from "react-i18next";

export interface Screenshot {
  /** Tells apart two attachments of the same file, which each count and each get a thumbnail. */
  id: number;
  file: File;
}

/**
 * Temporary page addresses for thumbnails, made lazily when a thumbnail is
 * first drawn. Each holds its file in memory until released, so the owner
 * releases them on removal and when the attachments are thrown away.
 */
export function useThumbnailUrls() {
  const urls = useRef(new Map<number, string>());

  const urlFor = useCallback((shot: Screenshot) => {
    let url = urls.current.get(shot.id);
    if (url === undefined) {
      url = URL.createObjectURL(shot.file);
      urls.current.set(shot.id, url);
    }
    return url;
  }, []);

  const release = useCallback((id: number) => {
    const url = urls.current.get(id);
    if (url === undefined) return;
    URL.revokeObjectURL(url);
    urls.current.delete(id);
  }, []);

  const releaseAll = useCallback(() => {
    for (const url of urls.current.values()) URL.revokeObjectURL(url);
    urls.current.clear();
  }, []);

  // Nothing may outlive the dialog itself.
  useEffect(() => releaseAll, [releaseAll]);

  return { urlFor, release, releaseAll };
}

export interface ScreenshotPickerProps {
  screenshots: readonly Screenshot[];
  tooLarge: boolean;
  urlFor: (shot: Screenshot) => string;
  onAdd: (files: File[]) => void;
  onRemove: (id: number) => void;
}

export function ScreenshotPicker({ screenshots, tooLarge, urlFor, onAdd, onRemove }: ScreenshotPickerProps) {
  const { t } = useTranslation();
  const chooser = useRef<HTMLInputElement>(null);

  return (
    <div>
      <button
        type="button"
        onClick={() => chooser.current?.click()}
        className="flex items-center gap-1.5 rounded-md bg-gray-700 px-3 py-1.5 text-sm text-gray-100 hover:bg-gray-600"
      >
        <ImageIcon size={14} aria-hidden="true" />
        {t("bug_report.add_screenshot")}
      </button>
      <input
        ref={chooser}
        type="file"
        accept="image/*"
        multiple
        hidden
        data-testid="screenshot-chooser"
        onChange={(e) => {
          onAdd(Array.from(e.target.files ?? []));
          // Cleared so that choosing the same file again still fires a change.
          e.target.value = "";
        }}
      />
      {screenshots.length > 0 && (
        <ul className="mt-2 flex flex-wrap gap-2">
          {screenshots.map((shot) => (
            <li key={shot.id}>
              <button type="button" aria-label={shot.file.name} onClick={() => onRemove(shot.id)} className="group relative block h-16 w-16 overflow-hidden rounded-md">
                <img src={urlFor(shot)} alt="" className="h-full w-full object-cover" />
                <span className="absolute inset-0 hidden items-center justify-center bg-black/60 group-hover:flex">
                  <Trash2 size={16} className="text-red-400" aria-hidden="true" />
                </span>
              </button>
            </li>
          ))}
        </ul>
      )}
      {tooLarge && <p className="mt-2 text-sm text-red-400">{t("bug_report.size_exceeded")}</p>}
    </div>
  );
}
