import { afterAll, afterEach, beforeAll, describe, expect, it, vi } from "vitest";
import { addUserWithProfile, disposeClients, signIn, startServiceStandIn, type ServiceStandIn } from "../cloud/cloudTestSupport";
import { fetchRunNotes } from "./runNotes";
import { notesKey } from "./runTable";

let standIn: ServiceStandIn;
beforeAll(async () => {
  standIn = await startServiceStandIn();
});
afterAll(() => standIn.close());
afterEach(() => disposeClients());

describe("fetchRunNotes", () => {
  it("asks only for rows with notes and reads them all, however few rows each answer carries", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const userId = addUserWithProfile(standIn, "notes@example.com");
    const other = addUserWithProfile(standIn, "other-notes@example.com");
    const row = (start: number, notes: string | null, owner = userId) => ({
      id: crypto.randomUUID(),
      user_id: owner,
      seed: `S${start}`,
      character: "CHARACTER.DEFECT",
      start_time: start,
      notes,
      visibility: "public",
    });
    // Two runs share a start time, so only a total order keeps the pages apart.
    standIn.tables.runs.push(
      ...[1, 2, 3, 3, 5, 6, 7].map((start, i) => ({ ...row(start, `note ${i}`), seed: `S${i}` })),
      row(10, null),
      row(11, ""),
      row(12, "someone else's", other),
    );
    standIn.setMaxRows(2);
    try {
      const client = await signIn(standIn, "notes@example.com");
      standIn.requests.length = 0;
      const notes = await fetchRunNotes(client, userId);
      expect([...notes!.values()].sort()).toEqual(["note 0", "note 1", "note 2", "note 3", "note 4", "note 5", "note 6"]);
      expect(notes!.get(notesKey({ timestamp: 3, seed: "S3", character: "CHARACTER.DEFECT" }))).toBe("note 3");

      const reads = standIn.requests.filter((r) => r.path === "/rest/v1/runs").map((r) => decodeURIComponent(r.query));
      expect(reads).toHaveLength(4);
      for (const query of reads) expect(query).toContain("notes=not.is.null&notes=neq.");
    } finally {
      standIn.setMaxRows(1000);
    }
  });

  it("answers null when the service refuses the read, and logs it with the service's failures", async () => {
    vi.spyOn(console, "warn").mockImplementation(() => {});
    const logged = vi.spyOn(console, "error").mockImplementation(() => {});
    const userId = addUserWithProfile(standIn, "refused@example.com");
    const client = await signIn(standIn, "refused@example.com");
    standIn.failTablePage("runs", 0, { status: 503, body: { message: "service unavailable" } });
    try {
      expect(await fetchRunNotes(client, userId)).toBeNull();
      expect(logged).toHaveBeenCalledWith("[Supabase]", "Notes read failed:", "service unavailable");
    } finally {
      standIn.failTablePage("runs", 0, null);
    }
  });
});
