import type { Editor } from "@tiptap/react";
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { lazy, StrictMode, Suspense } from "react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { MENTION_HINT_KEY } from "./mentions";
import RunNotesEditor, { markdownOf } from "./RunNotesEditor";

function editorOf(): Editor {
  const dom = screen.getByLabelText("Notes") as HTMLElement & { editor?: Editor };
  if (!dom.editor) throw new Error("no editor on the text area");
  return dom.editor;
}

const saveButton = () => screen.getByRole("button", { name: "Save" });

/** A paste from the system clipboard, holding the given forms. */
function paste(forms: Record<string, string>) {
  const event = new Event("paste", { bubbles: true, cancelable: true });
  Object.defineProperty(event, "clipboardData", { value: { getData: (type: string) => forms[type] ?? "", types: Object.keys(forms) } });
  act(() => void screen.getByLabelText("Notes").dispatchEvent(event));
}

const CODE = "if (a < b && c > d) { x = y & z; }";
const MEGABYTE = 1_000_000;

describe("RunNotesEditor", () => {
  beforeEach(() => localStorage.clear());

  it("gives back the same mentions and labels when saved unchanged", async () => {
    const onSave = vi.fn();
    const notes = "Took @[Strike](card:CARD.STRIKE_IRONCLAD) and @[Nob](monster:MONSTER.GREMLIN_NOB)\n\n- **bold** item";
    render(<RunNotesEditor initialValue={notes} onSave={onSave} />);
    expect(await screen.findAllByTestId("editor-mention")).toHaveLength(2);
    fireEvent.click(saveButton());
    await waitFor(() => expect(onSave).toHaveBeenCalledWith(notes));
  });

  it("allows exactly the limit and refuses one more character", () => {
    render(<RunNotesEditor initialValue={"a".repeat(10)} maxLength={10} onSave={() => {}} />);
    expect(screen.getByTestId("notes-count")).toHaveTextContent("10 / 10");
    expect(saveButton()).toBeEnabled();
    act(() => void editorOf().commands.insertContent("b"));
    expect(screen.getByTestId("notes-count")).toHaveTextContent("11 / 10");
    expect(screen.getByTestId("notes-count")).toHaveClass("text-red-400");
    expect(saveButton()).toBeDisabled();
  });

  it("cuts a paste that passes the limit to what fits, with a notice by the count until the text changes", async () => {
    render(<RunNotesEditor initialValue="abc" maxLength={20} onSave={() => {}} />);
    await waitFor(() => expect(saveButton()).toBeEnabled());
    act(() => void editorOf().commands.focus("end"));

    paste({ "text/plain": "x".repeat(MEGABYTE) });
    expect(markdownOf(editorOf())).toBe(`abc${"x".repeat(17)}`);
    expect(screen.getByTestId("notes-count")).toHaveTextContent("20 / 20");
    expect(saveButton()).toBeEnabled();
    expect(screen.getByRole("status")).toHaveTextContent("Pasted text cut to fit the limit");

    // Full already: nothing more goes in, and the notice stays.
    paste({ "text/plain": "more" });
    expect(markdownOf(editorOf())).toHaveLength(20);
    expect(screen.getByRole("status")).toBeInTheDocument();

    act(() => void editorOf().commands.clearContent(true));
    expect(screen.queryByRole("status")).toBeNull();
    // A paste that fits goes in whole, without a notice.
    paste({ "text/plain": "short" });
    expect(markdownOf(editorOf())).toBe("short");
    expect(screen.queryByRole("status")).toBeNull();
  });

  it.each<[string, string, number, Record<string, string>, { shift?: boolean }, string]>([
    ["marks Markdown writes with a backslash", "abc", 20, { "text/plain": "*".repeat(15) }, {}, `abc${"\\*".repeat(8)}`],
    ["code, whose < and > are written as entities", "", 5000, { "text/plain": CODE.repeat(Math.ceil(MEGABYTE / CODE.length)) }, {}, "if (a &lt; b && c &gt; d) { x = y & z; }".repeat(125)],
    ["< and & alone", "", 5000, { "text/plain": "<&".repeat(MEGABYTE / 2) }, {}, "&lt;&".repeat(1000)],
    ["a megabyte of HTML alone", "", 5000, { "text/html": `<p>${"x".repeat(MEGABYTE)}</p>` }, {}, "x".repeat(5000)],
    ["HTML, read before the plain text beside it", "", 20, { "text/plain": "ab\n".repeat(50), "text/html": `<ul>${"<li>ab</li>".repeat(50)}</ul>` }, {}, "- ab\n- ab\n- ab\n- ab"],
    ["the plain text when Shift is held", "", 20, { "text/plain": "ab\n".repeat(50), "text/html": `<ul>${"<li>ab</li>".repeat(50)}</ul>` }, { shift: true }, "ab\n\nab\n\nab\n\nab\n\nab"],
    ["line breaks, which become paragraphs", "", 4, { "text/plain": "ab\ncd" }, {}, "ab"],
    ["a character of two code units, never split", "", 3, { "text/plain": "ab😀c" }, {}, "ab"],
    ["nothing when the notes are over the limit already", "a".repeat(25), 20, { "text/plain": "b" }, {}, "a".repeat(25)],
  ])("cuts a paste at what it adds to the saved text: %s", async (_name, initialValue, maxLength, forms, { shift }, saved) => {
    render(<RunNotesEditor initialValue={initialValue} maxLength={maxLength} onSave={() => {}} />);
    await waitFor(() => expect(markdownOf(editorOf())).toBe(initialValue));
    act(() => void editorOf().commands.focus("end"));
    if (shift) fireEvent.keyDown(screen.getByLabelText("Notes"), { key: "Shift", shiftKey: true });

    paste(forms);
    expect(markdownOf(editorOf())).toBe(saved);
    expect(screen.getByTestId("notes-count")).toHaveTextContent(`${saved.length.toLocaleString("en")} / ${maxLength.toLocaleString("en")}`);
    expect(screen.getByRole("status")).toHaveTextContent("Pasted text cut to fit the limit");
    if (saved.length <= maxLength) expect(saveButton()).toBeEnabled();
  });

  it("saves a cleared text as null and shows the saving label until the save ends", async () => {
    let finish!: () => void;
    const onSave = vi.fn(() => new Promise<void>((r) => (finish = r)));
    render(<RunNotesEditor initialValue="old" onSave={onSave} onCancel={() => {}} labels={{ saving: "Busy" }} />);
    act(() => void editorOf().commands.clearContent(true));
    expect(markdownOf(editorOf())).toBe("");
    fireEvent.click(saveButton());
    expect(onSave).toHaveBeenCalledWith(null);
    expect(screen.getByRole("button", { name: "Busy" })).toBeDisabled();
    expect(screen.getByRole("button", { name: "Cancel" })).toBeDisabled();
    await act(async () => finish());
    expect(saveButton()).toBeEnabled();
  });

  it("ends saving after a failed save and keeps the text", async () => {
    render(<RunNotesEditor initialValue="keep me" onSave={() => Promise.reject(new Error("down"))} />);
    fireEvent.click(saveButton());
    await waitFor(() => expect(saveButton()).toBeEnabled());
    expect(markdownOf(editorOf())).toBe("keep me");
  });

  it("opens suggestions for @ after a blank, not inside a word", async () => {
    render(<RunNotesEditor onSave={() => {}} />);
    act(() => void editorOf().chain().focus().insertContent("word@").run());
    expect(screen.queryByText("No results")).toBeNull();
    act(() => void editorOf().chain().focus().insertContent(" @").run());
    await waitFor(() => expect(screen.getByText("No results")).toBeInTheDocument());
  });

  it("remembers a closed mention hint", () => {
    const { unmount } = render(<RunNotesEditor onSave={() => {}} />);
    fireEvent.click(screen.getByRole("button", { name: "Dismiss" }));
    expect(localStorage.getItem(MENTION_HINT_KEY)).toBe("1");
    unmount();
    render(<RunNotesEditor onSave={() => {}} />);
    expect(screen.queryByRole("button", { name: "Dismiss" })).toBeNull();
  });
});

describe("RunNotesEditor in a development build", () => {
  beforeEach(() => localStorage.clear());

  it("opens, counts, takes text and saves under StrictMode when loaded lazily as the run page loads it", async () => {
    // A lazy wrapper of its own suspends once, so the editor arrives in a later commit,
    // as on the run page; StrictMode then mounts it twice.
    const LazyEditor = lazy(() => import("./RunNotesEditor"));
    const onSave = vi.fn();
    render(
      <StrictMode>
        <Suspense fallback={<p>loading</p>}>
          <LazyEditor initialValue="old" onSave={onSave} />
        </Suspense>
      </StrictMode>,
    );
    await waitFor(() => expect(saveButton()).toBeEnabled());
    expect(screen.getByTestId("notes-count")).toHaveTextContent("3 / 5,000");
    act(() => void editorOf().chain().setTextSelection(4).insertContent("er").run());
    expect(screen.getByTestId("notes-count")).toHaveTextContent("5 / 5,000");
    fireEvent.click(saveButton());
    await waitFor(() => expect(onSave).toHaveBeenCalledWith("older"));
  });
});
