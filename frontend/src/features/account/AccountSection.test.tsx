import { fireEvent, screen, waitFor, within } from "@testing-library/react";
import { afterEach, beforeAll, describe, expect, it } from "vitest";
import { i18n } from "../../i18n";
import type { FakeTransport } from "../../ipc";
import { UPLOADED_RUNS_KEY } from "../cloud";
import { addUserWithProfile, disposeClients, signIn, useServiceStandIn, type ServiceStandIn } from "../cloud/cloudTestSupport";
import { backendWithRuns, renderWithService } from "./accountTestSupport";
import { AccountPage } from "./AccountPage";

const service = useServiceStandIn();
let standIn: ServiceStandIn;
beforeAll(async () => {
  standIn = service();
  await i18n.changeLanguage("en");
});
afterEach(() => disposeClients());

let userCount = 0;
/** A signed-in user on the account page, with some of their runs already in the service. */
async function openAccount(profile: Record<string, unknown>, backend: () => FakeTransport = () => backendWithRuns([])) {
  const email = `user${++userCount}@example.com`;
  const id = addUserWithProfile(standIn, email, profile);
  const fake = backend();
  renderWithService(await signIn(standIn, email), <AccountPage />);
  // The display name is the handle once the profile has loaded.
  await screen.findByText(String(profile.handle ?? email.split("@")[0]));
  return { id, fake, profile: () => standIn.tables.profiles.find((p) => p.id === id)! };
}

const radio = (name: string) => screen.getByRole("radio", { name: new RegExp(`^${name}`) });
const rpcCalls = (name: string) => standIn.requests.filter((r) => r.path === `/rest/v1/rpc/${name}`);

describe("handle editor", () => {
  it("accepts the user's own handle in another case without asking the service, and saves it", async () => {
    const { profile } = await openAccount({ handle: "MyName" });
    fireEvent.click(screen.getByRole("button", { name: "Change handle" }));
    const field = screen.getByPlaceholderText("Handle");
    fireEvent.change(field, { target: { value: "myname" } });
    expect(screen.getByText("Available!")).toBeInTheDocument();
    await new Promise((r) => setTimeout(r, 600));
    expect(rpcCalls("check_handle_available")).toHaveLength(0);
    fireEvent.keyDown(field, { key: "Enter" });
    await waitFor(() => expect(profile().handle).toBe("myname"));
    expect(await screen.findByText("myname")).toBeInTheDocument();
  });

  it("shows the service's refusal of a taken handle saved with Enter before the check answered", async () => {
    addUserWithProfile(standIn, "holder@example.com", { handle: "Holder" });
    await openAccount({ handle: "Mine" });
    fireEvent.click(screen.getByRole("button", { name: "Change handle" }));
    const field = screen.getByPlaceholderText("Handle");
    fireEvent.change(field, { target: { value: "HOLDER" } });
    fireEvent.keyDown(field, { key: "Enter" });
    expect(await screen.findByRole("alert")).toHaveTextContent("This handle is already taken");
  });
});

describe("upload mode", () => {
  it("switches between the sharing modes at once and relabels the uploaded runs", async () => {
    const { id, profile } = await openAccount({ upload_mode: "public" });
    standIn.tables.runs.push({ id: crypto.randomUUID(), user_id: id, seed: "S", character: "C", start_time: 5, visibility: "public" });
    fireEvent.click(radio("Anonymous"));
    expect(await screen.findByText("Upload mode updated")).toBeInTheDocument();
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(profile().upload_mode).toBe("anonymous");
    expect(standIn.tables.runs.filter((r) => r.user_id === id).map((r) => r.visibility)).toEqual(["anonymous"]);
  });

  it("asks before going private and changes nothing when cancelled", async () => {
    const { profile } = await openAccount({ upload_mode: "anonymous" });
    fireEvent.click(radio("Private"));
    const dialog = screen.getByRole("dialog", { name: "Switch to private?" });
    expect(within(dialog).getByText(/may still reflect your runs/)).toBeInTheDocument();
    fireEvent.click(within(dialog).getByRole("button", { name: "Cancel" }));
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(profile().upload_mode).toBe("anonymous");
    expect(radio("Anonymous")).toHaveAttribute("aria-checked", "true");
  });

  it("asks before sharing a private account's runs, then uploads every pending one", async () => {
    const { id, profile } = await openAccount({ upload_mode: "private" }, () => backendWithRuns([11, 12]));
    expect(screen.queryByRole("button", { name: "Sync runs now" })).toBeNull();
    fireEvent.click(radio("Public"));
    fireEvent.click(within(screen.getByRole("dialog", { name: "Upload all runs?" })).getByRole("button", { name: "Upload" }));
    expect(await screen.findByText("Upload mode updated")).toBeInTheDocument();
    expect(profile().upload_mode).toBe("public");
    expect(standIn.tables.runs.filter((r) => r.user_id === id).map((r) => r.start_time).sort()).toEqual([11, 12]);
    expect(JSON.parse(localStorage.getItem(UPLOADED_RUNS_KEY)!)).toEqual(expect.arrayContaining([11, 12]));
  });

  it("syncs pending runs and, forced, offers every run again", async () => {
    await openAccount({ upload_mode: "public" }, () => backendWithRuns([21, 22]));
    localStorage.setItem(UPLOADED_RUNS_KEY, "[21]");
    fireEvent.click(screen.getByRole("button", { name: "Sync runs now" }));
    expect(await screen.findByText("1 run already synced")).toBeInTheDocument();
    expect(screen.getByText("1 uploaded,")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "Force re-sync" }));
    // Run 21 was never in the service: forcing finds and uploads it; 22 is there already and counts as done.
    expect(await screen.findByText("2 uploaded,")).toBeInTheDocument();
    expect(screen.queryByText(/already synced/)).not.toBeInTheDocument();
    expect(standIn.tables.runs.filter((r) => r.start_time === 21 || r.start_time === 22)).toHaveLength(2);
  });
});

describe("data export", () => {
  const exportBackend = (path: string | null) => () =>
    backendWithRuns([], {
      export_local_data: () => ({ config: { steam_id: "1" } }),
      "plugin:dialog|save": () => path,
      write_export_file: () => null,
    });

  it("writes nothing and says nothing when the save dialog is cancelled", async () => {
    const { fake } = await openAccount({}, exportBackend(null));
    fireEvent.click(screen.getByRole("button", { name: "Export my data" }));
    await waitFor(() => expect(fake.calls.some((c) => c.cmd === "plugin:dialog|save")).toBe(true));
    await waitFor(() => expect(screen.getByRole("button", { name: "Export my data" })).toBeEnabled());
    expect(fake.calls.some((c) => c.cmd === "write_export_file")).toBe(false);
    expect(screen.queryByText(/exported successfully|Export failed/)).toBeNull();
  });

  it("writes local data, stored settings, the profile and the user's runs newest first", async () => {
    const { id, fake } = await openAccount({ handle: "Exporter" }, exportBackend("/tmp/out.json"));
    standIn.tables.runs.push(
      { id: crypto.randomUUID(), user_id: id, seed: "A", character: "C", start_time: 100, visibility: "public", notes: "secret" },
      { id: crypto.randomUUID(), user_id: id, seed: "B", character: "C", start_time: 300, visibility: "public" },
    );
    localStorage.setItem("zorv_language", "de");
    fireEvent.click(screen.getByRole("button", { name: "Export my data" }));
    expect(await screen.findByText("Data exported successfully")).toBeInTheDocument();

    const save = fake.calls.find((c) => c.cmd === "plugin:dialog|save")!;
    expect(save.args).toEqual({ options: { defaultPath: expect.stringMatching(/^zorv-data-export-\d{4}-\d\d-\d\d\.json$/), filters: [{ name: "JSON", extensions: ["json"] }] } });
    const write = fake.calls.find((c) => c.cmd === "write_export_file")!;
    expect(write.args.path).toBe("/tmp/out.json");
    const content = String(write.args.content);
    expect(content).toContain('\n  "format_version": 1,');
    const data = JSON.parse(content) as Record<string, unknown>;
    expect(Object.keys(data)).toEqual(["exported_at", "format_version", "local_data", "local_storage", "profile", "runs", "runs_count"]);
    expect(data.local_data).toEqual({ config: { steam_id: "1" } });
    expect(data.local_storage).toEqual({ zorv_language: "de" });
    expect(data.profile).toMatchObject({ id, handle: "Exporter" });
    expect((data.runs as { seed: string }[]).map((r) => r.seed)).toEqual(["B", "A"]);
    expect(data.runs).not.toContainEqual(expect.objectContaining({ notes: "secret" }));
    expect(data.runs_count).toBe(2);
  });
});

describe("a data export whose reads do not all complete", () => {
  // Each read of the export fails in turn: the file is never asked for nor written, and the user learns which part failed.
  it.each<[string, (id: string) => void, Record<string, () => unknown>, string]>([
    ["the local data", () => {}, { export_local_data: () => Promise.reject("settings file unreadable") }, "Export failed: this computer's data could not be read. Nothing was saved."],
    [
      "the profile",
      () => standIn.failTablePage("profiles", 0, { status: 500, body: { message: "canceling statement due to statement timeout" } }),
      {},
      "Export failed: your profile could not be read from the server. Nothing was saved.",
    ],
    [
      "the second page of the runs",
      (id) => {
        standIn.setMaxRows(2);
        for (const start of [1, 2, 3]) standIn.tables.runs.push({ id: crypto.randomUUID(), user_id: id, seed: `S${start}`, character: "C", start_time: start, visibility: "public" });
        standIn.failTablePage("runs", 2, { status: 503, body: "upstream unavailable" });
      },
      {},
      "Export failed: your uploaded runs could not all be read from the server. Nothing was saved.",
    ],
  ])("%s", async (_part, breakRead, commands, message) => {
    const { id, fake } = await openAccount({ handle: "Exporter" }, () =>
      backendWithRuns([], { export_local_data: () => ({ config: null }), "plugin:dialog|save": () => "/tmp/out.json", write_export_file: () => null, ...commands }),
    );
    breakRead(id);
    try {
      fireEvent.click(screen.getByRole("button", { name: "Export my data" }));
      expect(await screen.findByText(message)).toBeInTheDocument();
      expect(screen.queryByText("Data exported successfully")).toBeNull();
      expect(fake.calls.filter((c) => c.cmd === "plugin:dialog|save" || c.cmd === "write_export_file")).toEqual([]);
    } finally {
      standIn.failTablePage("profiles", 0, null);
      standIn.failTablePage("runs", 2, null);
      standIn.setMaxRows(1000);
    }
  });
});

describe("password change", () => {
  it.each([
    ["12345", "12345", "Password must be at least 6 characters"],
    ["secret1", "secret2", "Passwords do not match"],
    ["a fresh secret", "a fresh secret", "Password updated"],
  ])("%j confirmed as %j says %s", async (password, confirmation, message) => {
    await openAccount({});
    fireEvent.change(screen.getByPlaceholderText("New password"), { target: { value: password } });
    fireEvent.change(screen.getByPlaceholderText("Confirm new password"), { target: { value: confirmation } });
    fireEvent.click(screen.getByRole("button", { name: "Save password" }));
    expect(await screen.findByText(message)).toBeInTheDocument();
  });
});
