// Community reads under test talk to a service stand-in on 127.0.0.1.
import { afterAll, beforeAll, beforeEach, vi } from "vitest";
import { startServiceStandIn, type ServiceStandIn, type StandInRequest } from "../../../../test-support/serviceStandIn.mjs";
import { setCommunityConnection } from "./connection";

export type { ServiceStandIn };

/**
 * One stand-in for the test file, the community reads pointed at it, and a
 * clean slate before each test: no rows, no failures, the real row cap, no
 * requests, and the error log kept off the console.
 */
export function useCommunityStandIn(): () => ServiceStandIn {
  let standIn: ServiceStandIn;
  beforeAll(async () => {
    standIn = await startServiceStandIn();
    setCommunityConnection({ url: standIn.url, key: standIn.key });
  });
  afterAll(async () => {
    setCommunityConnection(null);
    await standIn.close();
  });
  beforeEach(() => {
    for (const rows of Object.values(standIn.tables)) rows.length = 0;
    for (const rows of Object.values(standIn.procedureRows)) rows.length = 0;
    standIn.setMaxRows(1000);
    standIn.failEveryNthPage(0);
    standIn.requests.length = 0;
    localStorage.clear();
    vi.spyOn(console, "error").mockImplementation(() => {});
  });
  return () => standIn;
}

export const rpcRequests = (standIn: ServiceStandIn, name: string): StandInRequest[] =>
  standIn.requests.filter((r) => r.path === `/rest/v1/rpc/${name}`);

/** The arguments of each call of a procedure, parsed, in order. */
export const rpcArgs = (standIn: ServiceStandIn, name: string): unknown[] => rpcRequests(standIn, name).map((r) => JSON.parse(r.bodyText));

/** The decoded query strings of each read of a table, in order. */
export const tableQueries = (standIn: ServiceStandIn, table: string): string[] =>
  standIn.requests.filter((r) => r.path === `/rest/v1/${table}`).map((r) => decodeURIComponent(r.query));

export const IRONCLAD = "CHARACTER.IRONCLAD";
export const SILENT = "CHARACTER.SILENT";
export const MODDED = "MOD.WATCHER";
