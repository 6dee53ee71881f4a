import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { useAuth } from "./AuthContext";
import { AuthProvider } from "./AuthProvider";
import { onBatchReport, type BatchOutcome } from "./batchReports";
import {
  addUserWithProfile,
  disposeClients,
  runInserts,
  runSummary,
  runsBackend,
  signIn,
  useServiceStandIn,
  type RunSummaryFixture,
  type ServiceStandIn,
} from "./cloudTestSupport";
import { createRunUploader } from "./runUpload";
import { useUploadSync, type UploadSyncState } from "./UploadSyncContext";
import { UploadSyncProvider } from "./UploadSyncProvider";

let seen: UploadSyncState[] = [];

function Probe() {
  const sync = useUploadSync();
  const { profile, setProfile } = useAuth();
  const last = seen.at(-1);
  if (!last || last.status !== sync.status || JSON.stringify(last.progress) !== JSON.stringify(sync.progress)) seen.push(sync);
  return (
    <>
      <div data-testid="mode">{profile ? String(profile.upload_mode) : "none"}</div>
      <div data-testid="status">{sync.status}</div>
      <div data-testid="progress">{sync.progress ? `${sync.progress.current}/${sync.progress.total}` : ""}</div>
      <button onClick={() => setProfile((p) => (p ? { ...p, upload_mode: "anonymous" } : p))}>share anonymously</button>
    </>
  );
}

const service = useServiceStandIn();
let standIn: ServiceStandIn;
let n = 0;
beforeEach(() => {
  standIn = service();
  seen = [];
  base = 1_710_000_000 + ++n * 100;
});
afterEach(() => disposeClients());

async function signedInApp(profile: Record<string, unknown>, runs: RunSummaryFixture[]) {
  const email = `sync${n}@example.com`;
  const userId = addUserWithProfile(standIn, email, profile);
  const client = await signIn(standIn, email);
  const fake = runsBackend(runs);
  render(
    <AuthProvider client={client}>
      <UploadSyncProvider>
        <Probe />
      </UploadSyncProvider>
    </AuthProvider>,
  );
  return { client, fake, userId };
}

const uploadedKeys = () => runInserts(standIn).map((r) => r.start_time);
// Run keys of their own per test: rows left by an earlier test must not count as duplicates.
let base = 0;
const key = (i: number) => base + i;

describe("upload sync", () => {
  it("runs one batch with progress after sign-in, then a batch on each focus and each new run", async () => {
    const runs = [runSummary(key(2)), runSummary(key(1))];
    const { fake } = await signedInApp({ upload_mode: "public" }, runs);

    await waitFor(() => expect(screen.getByTestId("status").textContent).toBe("done"));
    // React may fold steps with no network call between them into one render, so only those after one are certain.
    expect(seen[0]).toEqual({ status: "idle", progress: null });
    expect(seen.slice(1, -1).every((s) => s.status === "uploading")).toBe(true);
    expect(seen).toContainEqual({ status: "uploading", progress: { current: 1, total: 2 } });
    expect(seen.at(-1)).toEqual({ status: "done", progress: null });
    expect(uploadedKeys()).toEqual([key(2), key(1)]);
    expect(runInserts(standIn).every((r) => r.visibility === "public")).toBe(true);

    runs.unshift(runSummary(key(3)));
    fireEvent.focus(window);
    await waitFor(() => expect(uploadedKeys()).toEqual([key(2), key(1), key(3)]));

    runs.unshift(runSummary(key(4)));
    act(() => fake.fire("runs-updated"));
    await waitFor(() => expect(uploadedKeys()).toEqual([key(2), key(1), key(3), key(4)]));
    await waitFor(() => expect(seen.at(-1)).toEqual({ status: "done", progress: null }));
  });

  it("keeps counting the runs through when a focus sync starts during the first batch", async () => {
    const plans: number[] = [];
    const stopListening = onBatchReport((report) => {
      if (report.kind === "plan") plans.push(report.id);
    });
    try {
      const processing = standIn.holdRequests((r) => r.path === "/rest/v1/rpc/process_run_upload");
      await signedInApp({ upload_mode: "public" }, [runSummary(key(3)), runSummary(key(2)), runSummary(key(1))]);
      await processing.held;
      fireEvent.focus(window);
      await waitFor(() => expect(plans).toHaveLength(2));
      // The first run's processing answers; the second run waits on its way in.
      const second = standIn.holdRequests((r) => r.path === "/rest/v1/runs" && r.bodyText.includes(`"start_time":${key(2)}`));
      processing.release();
      await second.held;
      await waitFor(() => expect(screen.getByTestId("progress").textContent).toBe("1/3"));
      expect(screen.getByTestId("status").textContent).toBe("uploading");
      second.release();

      await waitFor(() => expect(screen.getByTestId("status").textContent).toBe("done"));
      expect(uploadedKeys()).toEqual([key(3), key(2), key(1)]);
      const counts = seen.filter((s) => s.progress).map((s) => s.progress!.current);
      expect(counts).toEqual([...counts].sort());
    } finally {
      stopListening();
    }
  });

  it("uploads nothing while the profile is private, and starts the first batch when it stops being private", async () => {
    const { fake } = await signedInApp({ upload_mode: "private" }, [runSummary(key(1))]);
    await waitFor(() => expect(screen.getByTestId("mode").textContent).toBe("private"));
    fireEvent.focus(window);
    act(() => fake.fire("runs-updated"));
    await new Promise((r) => setTimeout(r, 50));
    expect(fake.calls.filter((c) => c.cmd === "get_all_runs")).toHaveLength(0);
    expect(seen.map((s) => s.status)).toEqual(["idle"]);

    fireEvent.click(screen.getByText("share anonymously"));
    await waitFor(() => expect(screen.getByTestId("status").textContent).toBe("done"));
    expect(runInserts(standIn)).toMatchObject([{ start_time: key(1), visibility: "anonymous" }]);
  });

  it("runs the first batch again after signing out and in, not on a token refresh", async () => {
    const { client, fake } = await signedInApp({ upload_mode: "public" }, [runSummary(key(1))]);
    const batches = () => fake.calls.filter((c) => c.cmd === "get_all_runs").length;
    await waitFor(() => expect(screen.getByTestId("status").textContent).toBe("done"));
    expect(batches()).toBe(1);

    await act(async () => {
      await client.auth.refreshSession();
    });
    expect(batches()).toBe(1);

    const email = `sync${n}@example.com`;
    await act(async () => {
      await client.auth.signOut();
    });
    await act(async () => {
      await client.auth.signInWithPassword({ email, password: "correct horse" });
    });
    await waitFor(() => expect(batches()).toBe(2));
  });

  it("ends the first batch in error when a run failed, and the next sync picks the run up", async () => {
    standIn.failProcedure("process_run_upload", "raw data rejected");
    try {
      await signedInApp({ upload_mode: "public" }, [runSummary(key(2)), runSummary(key(1))]);
      await waitFor(() => expect(screen.getByTestId("status").textContent).toBe("error"));
      expect(uploadedKeys()).toEqual([key(2), key(1)]);
    } finally {
      standIn.failProcedure("process_run_upload", null);
    }
    const processedBefore = standIn.processed.length;
    fireEvent.focus(window);
    await waitFor(() => expect(standIn.processed.length).toBe(processedBefore + 2));
  });

  it("follows the latest batch: a sync from the account page that succeeds clears an earlier failure", async () => {
    standIn.failProcedure("process_run_upload", "raw data rejected");
    let signedIn: Awaited<ReturnType<typeof signedInApp>>;
    try {
      signedIn = await signedInApp({ upload_mode: "public" }, [runSummary(key(1))]);
      await waitFor(() => expect(screen.getByTestId("status").textContent).toBe("error"));
    } finally {
      standIn.failProcedure("process_run_upload", null);
    }
    // The account page's "Sync runs now" runs a batch of its own, through an uploader of its own.
    const syncNow = createRunUploader(signedIn.client).uploadPendingRuns(signedIn.userId, undefined, "public");
    await act(async () => {
      await expect(syncNow).resolves.toMatchObject({ uploaded: 1, failed: 0 });
    });
    expect(screen.getByTestId("status").textContent).toBe("done");
  });

  it("on sign-out stops the batch in flight between runs and syncs nothing more", async () => {
    const outcomes: BatchOutcome[] = [];
    const stopListening = onBatchReport((report) => {
      if (report.kind === "end") outcomes.push(report.outcome);
    });
    try {
      const processing = standIn.holdRequests((r) => r.path === "/rest/v1/rpc/process_run_upload");
      const { client, fake } = await signedInApp({ upload_mode: "public" }, [runSummary(key(3)), runSummary(key(2)), runSummary(key(1))]);
      await processing.held;
      // The sign-out begins while the first run is being processed; held, it keeps the library busy.
      const logout = standIn.holdRequests((r) => r.path === "/auth/v1/logout");
      let signedOut: Promise<unknown> = Promise.resolve();
      act(() => void (signedOut = client.auth.signOut()));
      await logout.held;
      processing.release();
      logout.release();
      await act(async () => {
        await signedOut;
      });

      await waitFor(() => expect(outcomes).toEqual(["stopped"]));
      expect(uploadedKeys()).toEqual([key(3)]);
      expect(console.warn).not.toHaveBeenCalledWith(expect.stringContaining("Failed to upload run"), expect.anything());
      expect(screen.getByTestId("status").textContent).toBe("idle");
      // Signed out, a focus starts no batch at all.
      const listed = fake.calls.filter((c) => c.cmd === "get_all_runs").length;
      fireEvent.focus(window);
      expect(fake.calls.filter((c) => c.cmd === "get_all_runs")).toHaveLength(listed);
    } finally {
      stopListening();
    }
  });

  it("shows an error when the first batch cannot read the local runs", async () => {
    const { fake } = await signedInApp({ upload_mode: "public" }, []);
    fake.invoke = (cmd) => (cmd === "get_all_runs" ? Promise.reject("Runs unavailable") : Promise.resolve(null));
    await waitFor(() => expect(screen.getByTestId("status").textContent).toBe("error"));
    expect(seen.at(-1)).toEqual({ status: "error", progress: null });
    expect(console.error).toHaveBeenCalledWith("[zorv] Batch upload failed:", "Runs unavailable");
  });
});
