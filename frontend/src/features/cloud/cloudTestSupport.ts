// Shared set-up of the service tests: a stand-in service on 127.0.0.1, signed-in
// clients of it, and a fake backend that answers the run commands an upload uses.
import { configure } from "@testing-library/react";
import { afterAll, beforeAll, beforeEach, vi } from "vitest";
import { createFakeTransport, setTransport, type FakeTransport } from "../../ipc";
import { startServiceStandIn, type ServiceStandIn } from "../../../test-support/serviceStandIn.mjs";
import { createCloudClient, type ServiceClient } from "./clients";

export { startServiceStandIn, type ServiceStandIn };

// The tests that use these helpers talk to a real HTTP server; on a busy machine a round
// trip can take longer than the default second that waitFor allows.
configure({ asyncUtilTimeout: 5000 });

export const PASSWORD = "correct horse";

/**
 * One stand-in for the test file and a clean slate before each test: empty local
 * storage, no requests on record, and the warnings and errors a failed upload logs
 * kept off the console. Answers the stand-in once the file's hooks have started it.
 */
export function useServiceStandIn(): () => ServiceStandIn {
  let standIn: ServiceStandIn;
  beforeAll(async () => {
    standIn = await startServiceStandIn();
  });
  afterAll(() => standIn.close());
  beforeEach(() => {
    localStorage.clear();
    standIn.requests.length = 0;
    vi.spyOn(console, "warn").mockImplementation(() => {});
    vi.spyOn(console, "error").mockImplementation(() => {});
  });
  return () => standIn;
}

/** Registers a user with a profile row; answers the user id. */
export function addUserWithProfile(standIn: ServiceStandIn, email: string, profile: Record<string, unknown> = {}): string {
  const id = standIn.addUser({ email, password: PASSWORD });
  standIn.tables.profiles.push({ id, handle: email.split("@")[0], upload_mode: "public", onboarding_completed: true, ...profile });
  return id;
}

const clients: ServiceClient[] = [];

export function newClient(standIn: ServiceStandIn): ServiceClient {
  const client = createCloudClient({ url: standIn.url, key: standIn.key });
  clients.push(client);
  return client;
}

/** A client that has signed in, leaving the sign-in in local storage as the app would. */
export async function signIn(standIn: ServiceStandIn, email: string): Promise<ServiceClient> {
  const client = newClient(standIn);
  const { error } = await client.auth.signInWithPassword({ email, password: PASSWORD });
  if (error) throw new Error(`sign-in on the stand-in failed: ${error.message}`);
  return client;
}

/** Stops the background work of every client made since the last call. */
export async function disposeClients(): Promise<void> {
  for (const client of clients.splice(0)) await client.auth.stopAutoRefresh();
}

/** A run summary as `get_all_runs` and `get_run_detail` carry it, with members an upload must not send. */
export function runSummary(timestamp: number, overrides: Record<string, unknown> = {}) {
  return {
    timestamp,
    character: "CHARACTER.SILENT",
    characters: ["CHARACTER.SILENT", "CHARACTER.DEFECT"],
    player_count: 2,
    ascension: 7,
    game_mode: "custom",
    modifiers: ["DRAFT"],
    result: "loss",
    killed_by: "ENCOUNTER.GREMLIN_NOB_ELITE",
    killed_by_type: "elite",
    acts: ["ACT.OVERGROWTH", "ACT.HIVE"],
    acts_reached: 2,
    last_act: "ACT.HIVE",
    final_hp: 0,
    final_max_hp: 72,
    min_max_hp: 70,
    final_gold: 50,
    total_gold_gained: 175,
    run_time: 2712,
    seed: `SEED${timestamp}`,
    build_id: "v0.98.1",
    win: false,
    badges: [{ id: "PERFECT", rarity: "gold" }],
    ...overrides,
  };
}

export type RunSummaryFixture = ReturnType<typeof runSummary>;

/** The raw run file an upload sends along; its content only has to survive the trip. */
export const rawRun = (timestamp: number) => ({ seed: `SEED${timestamp}`, start_time: timestamp, players: [{ id: 1 }] });

/**
 * A backend holding `runs` (newest first, as the cache answers). Run keys in
 * `unreadable` reject their raw data the way a vanished file does.
 */
export function runsBackend(runs: RunSummaryFixture[], unreadable: number[] = []): FakeTransport {
  const byKey = (args: Record<string, unknown>) => {
    const run = runs.find((r) => r.timestamp === args.timestamp);
    if (!run) throw `Run not found: ${String(args.timestamp)}`;
    return run;
  };
  const fake = createFakeTransport({
    get_all_runs: () => runs,
    get_run_detail: (args) => ({ summary: byKey(args), players: [], map_point_history: [] }),
    get_raw_run_data: (args) => {
      const run = byKey(args);
      if (unreadable.includes(run.timestamp)) throw `Failed to read /history/${run.timestamp}.run: No such file or directory`;
      return rawRun(run.timestamp);
    },
  });
  setTransport(fake);
  return fake;
}

/** The upsert bodies the stand-in received for "runs", parsed, in order. */
export function runInserts(standIn: ServiceStandIn): Record<string, unknown>[] {
  return standIn.requests
    .filter((r) => r.method === "POST" && r.path === "/rest/v1/runs")
    .map((r) => JSON.parse(r.bodyText) as Record<string, unknown>);
}

export const procedureCalls = (standIn: ServiceStandIn) =>
  standIn.requests.filter((r) => r.path === "/rest/v1/rpc/process_run_upload");
