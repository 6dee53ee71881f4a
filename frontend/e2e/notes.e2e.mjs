// Run notes in the real frontend under Vite's dev server (React's development checks
// on, StrictMode mounting every component twice) with a service stand-in: a signed-in
// user opens the editor on an uploaded run, writes, saves, and finds the note again
// after a reload, on the run's page and in the run list; a megabyte pasted into the editor
// is cut at once to what fits the notes limit once saved. Needs ZORV_E2E_APPDATA.
import { writeFile } from "node:fs/promises";
import { join } from "node:path";
import { expectEqual } from "./backend.mjs";
import { runFile } from "./runFile.mjs";
import { signIn, TIMEOUT, withServiceApp } from "./serviceFixture.mjs";

const EMAIL = "notes.player@example.com";
const HANDLE = "NotesPlayer";
const PASSWORD = "correct horse";
const RUN = 1741000000;
const SEED = "E2ENOTES";
const NOTE = "Skipped every elite";
const MEGABYTE = 1_000_000;


/** A user who keeps runs private, whose one run was uploaded earlier (so it has a row, and nothing syncs). */
function seedUploadedRun(standIn) {
  const id = standIn.addUser({ email: EMAIL, password: PASSWORD });
  standIn.tables.profiles.push({ id, handle: HANDLE, upload_mode: "private", onboarding_completed: true, created_at: new Date().toISOString() });
  standIn.seedTable("runs", [
    { id: crypto.randomUUID(), user_id: id, seed: SEED, character: "CHARACTER.IRONCLAD", start_time: RUN, visibility: "public", notes: null },
  ]);
}

const history = (dir) => writeFile(join(dir, `${RUN}.run`), runFile(RUN, { acts: ["ACT.OVERGROWTH"], seed: SEED }));

export const tests = [
  {
    name: "a note written in the editor is saved to the run's row and shown after a reload on the run page and in the list",
    async run({ page, url }) {
      await withServiceApp(
        { page, url },
        { history, seed: seedUploadedRun },
        async ({ standIn, at }) => {
          await signIn(page, at, { email: EMAIL, password: PASSWORD, handle: HANDLE });
          await page.goto(at(`/run/${RUN}`));
          await page.getByRole("button", { name: "Add a note" }).click();

          const editor = page.getByLabel("Notes", { exact: true });
          await editor.click();
          await page.keyboard.type(NOTE);
          await page.getByTestId("notes-count").getByText(`${NOTE.length} / 5,000`).waitFor({ timeout: TIMEOUT });
          await page.getByRole("button", { name: "Save", exact: true }).click();
          await page.getByRole("button", { name: "Edit notes" }).waitFor({ timeout: TIMEOUT });
          expectEqual(standIn.tables.runs.find((r) => r.seed === SEED)?.notes, NOTE, "the row's notes");

          await page.reload();
          await page.getByText(NOTE, { exact: true }).waitFor({ timeout: TIMEOUT });
          await page.getByRole("button", { name: "Edit notes" }).waitFor({ timeout: TIMEOUT });

          await page.goto(at("/"));
          const marker = page.getByLabel("Has notes");
          await marker.waitFor({ timeout: TIMEOUT });
          await marker.hover();
          await page.getByText(NOTE, { exact: true }).waitFor({ timeout: TIMEOUT });
        },
      );
    },
  },
  {
    name: "a megabyte pasted into the editor, as plain text or as HTML alone, is cut at once to what fits the notes limit once saved, with the counter's notice, and saves",
    async run({ page, url }) {
      await withServiceApp({ page, url }, { history, seed: seedUploadedRun }, async ({ standIn, at }) => {
        await signIn(page, at, { email: EMAIL, password: PASSWORD, handle: HANDLE });
        await page.goto(at(`/run/${RUN}`));
        await page.getByRole("button", { name: "Add a note" }).click();
        const editor = page.getByLabel("Notes", { exact: true });
        const count = page.getByTestId("notes-count");
        const notice = page.getByRole("status").filter({ hasText: "Pasted text cut to fit the limit" });
        // Markdown writes "<" and ">" as entities: the code's 34 characters take 40 once saved.
        const code = "if (a < b && c > d) { x = y & z; }";
        const pastes = [
          [{ "text/plain": code.repeat(Math.ceil(MEGABYTE / code.length)) }, "if (a &lt; b && c &gt; d) { x = y & z; }".repeat(125)],
          [{ "text/html": "<p><b>x</b> y</p>".repeat(MEGABYTE / 17) }, `${"**x** y\n\n".repeat(555)}**x**`],
          [{ "text/plain": "x".repeat(MEGABYTE) }, "x".repeat(5000)],
        ];
        for (const [forms, saved] of pastes) {
          await editor.click();
          await page.keyboard.press("Control+A");
          await page.keyboard.press("Delete");
          await count.getByText("0 / 5,000").waitFor({ timeout: TIMEOUT });
          await notice.waitFor({ state: "detached", timeout: TIMEOUT });
          await editor.evaluate((element, forms) => {
            const clipboardData = new DataTransfer();
            for (const [type, value] of Object.entries(forms)) clipboardData.setData(type, value);
            element.dispatchEvent(new ClipboardEvent("paste", { clipboardData, bubbles: true, cancelable: true }));
          }, forms);
          await count.getByText(`${saved.length.toLocaleString("en")} / 5,000`).waitFor({ timeout: TIMEOUT });
          await notice.waitFor({ timeout: TIMEOUT });
          expectEqual(await editor.evaluate((element) => element.editor.storage.markdown.getMarkdown()), saved, "the saved text of the paste");
        }
        await page.getByRole("button", { name: "Save", exact: true }).click();
        await page.getByRole("button", { name: "Edit notes" }).waitFor({ timeout: TIMEOUT });
        expectEqual(standIn.tables.runs.find((r) => r.seed === SEED)?.notes, "x".repeat(5000), "the row's notes");
      });
    },
  },
];
