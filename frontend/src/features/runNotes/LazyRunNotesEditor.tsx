import { lazy } from "react";

/** The editor's code (Tiptap and its Markdown reader) is fetched the first time notes are edited. */
export const LazyRunNotesEditor = lazy(() => import("./RunNotesEditor"));
