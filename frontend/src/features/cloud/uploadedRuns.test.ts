import { beforeEach, describe, expect, it } from "vitest";
import {
  UNPROCESSED_UPLOADS_KEY,
  UPLOADED_RUNS_KEY,
  clearUploadedRuns,
  forgetUnprocessed,
  getUploadedRuns,
  markRunUploaded,
  rememberUnprocessed,
  unprocessedRowId,
} from "./uploadedRuns";

describe("uploaded-runs set", () => {
  beforeEach(() => localStorage.clear());

  it.each<[string, string | null, number[]]>([
    ["missing", null, []],
    ["a list of run keys", "[300,100]", [300, 100]],
    ["not JSON", "[300,", []],
    ["an object", '{"300":true}', []],
    ["a string", '"300"', []],
    ["a list with foreign entries", '[300,"100",-1,1.5,null,200]', [300, 200]],
  ])("reads a stored value that is %s", (_name, stored, expected) => {
    if (stored !== null) localStorage.setItem(UPLOADED_RUNS_KEY, stored);
    expect([...getUploadedRuns()]).toEqual(expected);
  });

  it("re-reads the stored set before each mark, so a mark made meanwhile elsewhere survives", () => {
    markRunUploaded(100);
    // Another batch writes its own mark between our read and our write.
    localStorage.setItem(UPLOADED_RUNS_KEY, "[100,200]");
    markRunUploaded(300);
    markRunUploaded(300);
    expect(JSON.parse(localStorage.getItem(UPLOADED_RUNS_KEY) ?? "null")).toEqual([100, 200, 300]);
  });

  it("starts over from an unreadable value and clears by removing the key", () => {
    localStorage.setItem(UPLOADED_RUNS_KEY, "garbage");
    markRunUploaded(5);
    expect(localStorage.getItem(UPLOADED_RUNS_KEY)).toBe("[5]");
    clearUploadedRuns();
    expect(localStorage.getItem(UPLOADED_RUNS_KEY)).toBeNull();
  });
});

describe("uploads awaiting processing", () => {
  beforeEach(() => localStorage.clear());

  it("keeps a row id per user and run until forgotten, and removes the key when empty", () => {
    rememberUnprocessed("alice", 100, "row-a");
    rememberUnprocessed("bob", 100, 7);
    expect(unprocessedRowId("alice", 100)).toBe("row-a");
    expect(unprocessedRowId("bob", 100)).toBe(7);
    expect(unprocessedRowId("alice", 200)).toBeUndefined();
    forgetUnprocessed("alice", 100);
    expect(unprocessedRowId("alice", 100)).toBeUndefined();
    forgetUnprocessed("bob", 100);
    expect(localStorage.getItem(UNPROCESSED_UPLOADS_KEY)).toBeNull();
  });

  it.each(["[1,2]", "not json", '{"alice/100":{"id":1}}'])("ignores a stored value of the wrong shape: %s", (stored) => {
    localStorage.setItem(UNPROCESSED_UPLOADS_KEY, stored);
    expect(unprocessedRowId("alice", 100)).toBeUndefined();
  });
});
