import type { Editor } from "@tiptap/react";
import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { createMemoryRouter, RouterProvider } from "react-router";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "../../i18n";
import { createFakeTransport, setTransport } from "../../ipc";
import { AuthProvider, type ServiceClient } from "../cloud";
import { addUserWithProfile, disposeClients, signIn, startServiceStandIn, type ServiceStandIn } from "../cloud/cloudTestSupport";
import { RunDetailPage } from "./RunDetailPage";
import { detail, summary } from "./testFixtures";
import type { RunDetail } from "./types";

const SITE = "https://zorv.example";

function renderAt(path: string, client: ServiceClient | null = null) {
  const router = createMemoryRouter([{ path: "/run/:timestamp", element: <RunDetailPage website={SITE} /> }, { path: "/", element: <p>list</p> }], {
    initialEntries: [path],
  });
  render(
    <I18nextProvider i18n={i18n}>
      <AuthProvider client={client}>
        <RouterProvider router={router} />
      </AuthProvider>
    </I18nextProvider>,
  );
  return router;
}

function backend(runs: Record<number, RunDetail | (() => Promise<RunDetail>)>) {
  setTransport(
    createFakeTransport({
      get_run_detail: ({ timestamp }) => {
        const run = runs[Number(timestamp)];
        if (!run) throw `Run file not found: ${String(timestamp)}.run`;
        return typeof run === "function" ? run() : run;
      },
    }),
  );
}

beforeEach(() => {
  localStorage.clear();
  vi.spyOn(console, "error").mockImplementation(() => {});
});

describe("RunDetailPage without the service", () => {
  it("shows the rejection in the error box", async () => {
    backend({});
    renderAt("/run/123");
    expect(await screen.findByRole("alert")).toHaveTextContent("Failed to load run details: Run file not found: 123.run");
    expect(screen.queryByTestId("run-header")).toBeNull();
  });

  it.each(["abc", "12abc", "-5", "1e9", "99999999999999999999"])("says in words that %j names no run, without asking the backend", async (key) => {
    const transport = createFakeTransport({ get_run_detail: () => detail(1) });
    setTransport(transport);
    renderAt(`/run/${key}`);
    expect(await screen.findByRole("alert")).toHaveTextContent(`Failed to load run details: the address “${key}” does not name a run`);
    expect(screen.queryByTestId("run-detail-loading")).toBeNull();
    expect(transport.calls.filter((c) => c.cmd === "get_run_detail")).toEqual([]);
  });

  it("ignores the answer for a run the user has already left", async () => {
    let answerFirst!: (d: RunDetail) => void;
    backend({ 1: () => new Promise((r) => (answerFirst = r)), 2: detail(2, { summary: summary(2, { seed: "SECOND" }) }) });
    const router = renderAt("/run/1");
    await waitFor(() => expect(answerFirst).toBeDefined());
    await act(() => router.navigate("/run/2"));
    expect(await screen.findByText("SECOND")).toBeInTheDocument();
    await act(async () => answerFirst(detail(1, { summary: summary(1, { seed: "FIRST" }) })));
    expect(screen.queryByText("FIRST")).toBeNull();
    expect(screen.getByText("SECOND")).toBeInTheDocument();
  });

  it("shows header figures, the killer and no notes or share link when signed out", async () => {
    backend({ 7: detail(7, { summary: summary(7, { player_count: 3, characters: ["CHARACTER.IRONCLAD", "CHARACTER.SILENT", "CHARACTER.DEFECT"] }) }) });
    renderAt("/run/7");
    const header = await screen.findByTestId("run-header");
    expect(header).toHaveTextContent("Ironclad + Silent + Defect");
    expect(screen.getByTestId("killed-by")).toHaveTextContent("Gremlin Nob");
    expect(header.querySelector("[data-result=loss]")).not.toBeNull();
    expect(screen.queryByRole("button", { name: /note/i })).toBeNull();
  });
});

describe("RunDetailPage with the service", () => {
  let standIn: ServiceStandIn;
  beforeAll(async () => {
    standIn = await startServiceStandIn();
  });
  afterAll(() => standIn.close());
  afterEach(() => disposeClients());

  function seedRow(userId: string, run: ReturnType<typeof summary>, notes: string | null) {
    const row = { id: crypto.randomUUID(), short_id: `s${run.timestamp}`, user_id: userId, seed: run.seed, character: run.character, start_time: run.timestamp, notes, visibility: "public" };
    standIn.tables.runs.push(row);
    return row;
  }

  it("shows the notes and share link of the uploaded run, saves edits to that row, and clears both on another run", async () => {
    const userId = addUserWithProfile(standIn, "notes@example.com", { upload_mode: "public" });
    const row = seedRow(userId, summary(10), "Old **note**");
    backend({ 10: detail(10), 11: detail(11) });
    const client = await signIn(standIn, "notes@example.com");
    const router = renderAt("/run/10", client);

    expect(await screen.findByTestId("run-notes")).toHaveTextContent("Old note");
    const share = await screen.findByRole("button", { name: /share/i });
    const writeText = vi.fn(() => Promise.resolve());
    Object.defineProperty(navigator, "clipboard", { value: { writeText }, configurable: true });
    fireEvent.click(share);
    await waitFor(() => expect(writeText).toHaveBeenCalledWith(`${SITE}/runs/s10`));

    fireEvent.click(screen.getByRole("button", { name: "Edit notes" }));
    const save = await screen.findByRole("button", { name: "Save" });
    const editor = (screen.getByLabelText("Notes") as HTMLElement & { editor: Editor }).editor;
    act(() => void editor.commands.setContent("New *text*"));
    fireEvent.click(save);
    await waitFor(() => expect(screen.getByTestId("run-notes")).toHaveTextContent("New text"));
    expect(row.notes).toBe("New *text*");
    expect(screen.queryByRole("button", { name: "Save" })).toBeNull();

    await act(() => router.navigate("/run/11"));
    await screen.findByTestId("run-header");
    await waitFor(() => expect(standIn.requests.filter((r) => r.query.includes("start_time=eq.11"))).toHaveLength(1));
    expect(screen.queryByTestId("run-notes")).toBeNull();
    expect(screen.queryByRole("button", { name: /share/i })).toBeNull();
  });

  it("offers no share link to a user who does not share publicly, but keeps the notes", async () => {
    const userId = addUserWithProfile(standIn, "anon@example.com", { upload_mode: "anonymous" });
    seedRow(userId, summary(20), null);
    backend({ 20: detail(20) });
    renderAt("/run/20", await signIn(standIn, "anon@example.com"));
    fireEvent.click(await screen.findByRole("button", { name: "Add a note" }));
    expect(screen.queryByRole("button", { name: /share/i })).toBeNull();
  });

  it("keeps the editor open when the service refuses the save", async () => {
    const userId = addUserWithProfile(standIn, "fail@example.com", { upload_mode: "public" });
    const row = seedRow(userId, summary(30), "x");
    backend({ 30: detail(30) });
    const client = await signIn(standIn, "fail@example.com");
    renderAt("/run/30", client);
    fireEvent.click(await screen.findByRole("button", { name: "Edit notes" }));
    await screen.findByRole("button", { name: "Save" });
    // Revoke the sign-in behind the client's back: the update is then refused.
    const token = (await client.auth.getSession()).data.session!.access_token;
    await fetch(`${standIn.url}/auth/v1/logout`, { method: "POST", headers: { apikey: standIn.key, Authorization: `Bearer ${token}` } });
    fireEvent.click(screen.getByRole("button", { name: "Save" }));
    await waitFor(() => expect(console.error).toHaveBeenCalledWith("[zorv] Notes save failed:", expect.any(String)));
    expect(screen.getByRole("button", { name: "Save" })).toBeEnabled();
    expect(row.notes).toBe("x");
  });
});
