import { afterEach, beforeEach, describe, expect, it } from "vitest";
import { resetKeptValuesForTests, valuesHeldInMemory } from "../../app/keptValues";
import { MAX_LOG_CHARS, getLogs, reloadLogsFromStorage } from "../../app/logStore";
import { COMMUNITY_STATS_STORE_KEY } from "../../lib/storedCaches";
import { fillStorageWith, fillStorageWithLog, STORAGE_QUOTA } from "../../test/fullStorage";
import {
  addUserWithProfile,
  disposeClients,
  newClient,
  procedureCalls,
  runInserts,
  runSummary,
  runsBackend,
  signIn,
  useServiceStandIn,
  type ServiceStandIn,
} from "./cloudTestSupport";
import { createRunUploader } from "./runUpload";
import { unkeptCloudValues } from "./unkeptValues";
import { UPLOADED_RUNS_KEY, clearUploadedRuns, getUploadedRuns } from "./uploadedRuns";

const service = useServiceStandIn();
let standIn: ServiceStandIn;
let n = 0;
let email = "";
let userId = "";
let keys: number[] = [];

beforeEach(() => {
  standIn = service();
  reloadLogsFromStorage();
  email = `full${++n}@example.com`;
  userId = addUserWithProfile(standIn, email);
  keys = [3, 2, 1].map((i) => 1_720_000_000 + n * 10 + i);
  runsBackend(keys.map((key) => runSummary(key)));
});
afterEach(async () => {
  clearUploadedRuns();
  await disposeClients();
  resetKeptValuesForTests();
  localStorage.clear();
});

const unkept = () => unkeptCloudValues(valuesHeldInMemory());
const profileRows = async (client: ReturnType<typeof newClient>) => (await client.from("profiles").select("id")).data;

const everyRunOnce = { uploaded: 3, failed: 0, total: 3, alreadySynced: 0 };
const nothingLeft = { uploaded: 0, failed: 0, total: 0, alreadySynced: 3 };

describe("a storage the client log has filled", () => {
  it.each([
    ["alone, grown to the quota under an older version", 0],
    ["at its cap, beside the community caches", STORAGE_QUOTA - MAX_LOG_CHARS],
  ])("%s, keeps the sign-in and the upload records: each run sent once and reported uploaded, still signed in after a reload", async (_name, besides) => {
    fillStorageWithLog({ besides });
    const uploader = createRunUploader(await signIn(standIn, email));

    await expect(uploader.uploadPendingRuns(userId)).resolves.toEqual(everyRunOnce);
    await expect(uploader.uploadPendingRuns(userId)).resolves.toEqual(nothingLeft);
    expect(runInserts(standIn)).toHaveLength(3);
    expect(procedureCalls(standIn)).toHaveLength(3);
    expect(JSON.parse(localStorage.getItem(UPLOADED_RUNS_KEY)!)).toEqual(keys);

    // A reload: a new client finds the sign-in in storage, and the log its newest entries.
    const { data } = await newClient(standIn).auth.getSession();
    expect(data.session?.user.id).toBe(userId);
    reloadLogsFromStorage();
    expect(getLogs().length).toBeGreaterThan(0);
  });
});

describe("a storage the community caches have filled", () => {
  it("keeps the sign-in and the upload records: the caches give way, each run is sent once, and the sign-in survives a reload", async () => {
    fillStorageWith(COMMUNITY_STATS_STORE_KEY);
    const client = await signIn(standIn, email);
    expect(await profileRows(client)).toEqual([{ id: userId }]);
    const uploader = createRunUploader(client);

    await expect(uploader.uploadPendingRuns(userId)).resolves.toEqual(everyRunOnce);
    await expect(uploader.uploadPendingRuns(userId)).resolves.toEqual(nothingLeft);
    expect(runInserts(standIn)).toHaveLength(3);
    expect(JSON.parse(localStorage.getItem(UPLOADED_RUNS_KEY)!)).toEqual(keys);
    expect(localStorage.getItem(COMMUNITY_STATS_STORE_KEY)).toBeNull();
    expect(unkept()).toEqual({ signIn: false, uploadRecords: false });

    const { data } = await newClient(standIn).auth.getSession();
    expect(data.session?.user.id).toBe(userId);
  });
});

describe("a storage full of what cannot give way", () => {
  it("holds a sign-in it cannot store for the page: its requests carry it, and it is named as not kept", async () => {
    fillStorageWith("zorv_other");
    const client = await signIn(standIn, email);
    expect(await profileRows(client)).toEqual([{ id: userId }]);
    expect(unkept()).toEqual({ signIn: true, uploadRecords: false });
    expect(getLogs().filter((e) => e.message.includes("no profile row"))).toEqual([]);

    // Room again: the next write of the sign-in stores it.
    localStorage.removeItem("zorv_other");
    await client.auth.refreshSession();
    expect(unkept()).toEqual({ signIn: false, uploadRecords: false });
    const { data } = await newClient(standIn).auth.getSession();
    expect(data.session?.user.id).toBe(userId);
  });


  it("holds the marks it cannot store for the page, so the next sync sends nothing again, and logs that once", async () => {
    const uploader = createRunUploader(await signIn(standIn, email));
    let used = 0;
    for (let i = 0; i < localStorage.length; i++) used += localStorage.key(i)!.length + localStorage.getItem(localStorage.key(i)!)!.length;
    localStorage.setItem("zorv_other", "x".repeat(STORAGE_QUOTA - used - "zorv_other".length));

    await expect(uploader.uploadPendingRuns(userId)).resolves.toEqual(everyRunOnce);
    await expect(uploader.uploadPendingRuns(userId)).resolves.toEqual(nothingLeft);
    expect(runInserts(standIn)).toHaveLength(3);
    expect(localStorage.getItem(UPLOADED_RUNS_KEY)).toBeNull();
    expect(getLogs().filter((e) => e.message.startsWith(`Storing ${UPLOADED_RUNS_KEY} failed`))).toHaveLength(1);
    expect(unkept()).toEqual({ signIn: false, uploadRecords: true });

    // Room again: the next mark stores the marks held so far with it.
    localStorage.removeItem("zorv_other");
    runsBackend([runSummary(keys[0]! + 5), ...keys.map((key) => runSummary(key))]);
    await expect(uploader.uploadPendingRuns(userId)).resolves.toEqual({ uploaded: 1, failed: 0, total: 1, alreadySynced: 3 });
    expect(new Set(JSON.parse(localStorage.getItem(UPLOADED_RUNS_KEY)!) as number[])).toEqual(new Set([keys[0]! + 5, ...keys]));
    expect(getUploadedRuns().size).toBe(4);
    expect(unkept().uploadRecords).toBe(false);
  });
});
