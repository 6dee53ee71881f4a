import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { addUserWithProfile, disposeClients, signIn, startServiceStandIn, type ServiceStandIn } from "../cloud/cloudTestSupport";
import { buildExport } from "./accountService";
import { backendWithRuns } from "./accountTestSupport";

let standIn: ServiceStandIn;
beforeAll(async () => {
  standIn = await startServiceStandIn();
});
afterAll(() => standIn.close());
afterEach(() => disposeClients());

const NOW = new Date("2026-04-01T12:00:00Z");

function seedRuns(userId: string, starts: number[]) {
  for (const [i, start] of starts.entries()) {
    standIn.tables.runs.push({
      id: crypto.randomUUID(),
      user_id: userId,
      seed: `SEED${i}`,
      character: "CHARACTER.REGENT",
      start_time: start,
      visibility: "anonymous",
      notes: "private thoughts",
    });
  }
}

describe("the data export's runs", () => {
  it("holds every run of the user, newest first, however few rows each answer carries", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    backendWithRuns([], { export_local_data: () => ({ config: null }) });
    const userId = addUserWithProfile(standIn, "exporter@example.com");
    const other = addUserWithProfile(standIn, "bystander@example.com");
    seedRuns(userId, [300, 100, 500, 200, 200, 400]);
    seedRuns(other, [999]);
    const client = await signIn(standIn, "exporter@example.com");
    standIn.setMaxRows(4);
    try {
      const out = await buildExport(userId, client, NOW);
      const runs = out.runs as Record<string, unknown>[];
      expect(out.runs_count).toBe(6);
      expect(runs.map((r) => r.start_time)).toEqual([500, 400, 300, 200, 200, 100]);
      expect(new Set(runs.map((r) => r.seed)).size).toBe(6);
      // The service's own columns stay out of the file, the notes too.
      expect(Object.keys(runs[0]!)).not.toContain("notes");
      expect(Object.keys(runs[0]!)).not.toContain("user_id");
    } finally {
      standIn.setMaxRows(1000);
    }
  });

  it("fails, naming the runs, rather than export some or none of them when a later page fails", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    backendWithRuns([], { export_local_data: () => ({ config: null }) });
    const userId = addUserWithProfile(standIn, "partial@example.com");
    seedRuns(userId, [1, 2, 3]);
    const client = await signIn(standIn, "partial@example.com");
    standIn.setMaxRows(2);
    standIn.failTablePage("runs", 2, { status: 500, body: { message: "statement timeout" } });
    try {
      await expect(buildExport(userId, client, NOW)).rejects.toEqual(expect.objectContaining({ name: "ExportReadError", part: "runs", message: "statement timeout" }));
      expect(error).toHaveBeenCalledWith("[Supabase]", "Export runs read failed:", "statement timeout");
    } finally {
      standIn.failTablePage("runs", 2, null);
      standIn.setMaxRows(1000);
    }
  });
});
