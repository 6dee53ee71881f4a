import { communityConnection } from "./connection";
import { failureText, logReadFailure } from "./readFailure";
import type { CommunityRow } from "./types";

/** The service hands out at most this many rows per answer. */
export const RPC_PAGE_SIZE = 1000;
/** A bound on a runaway read: 500 pages are 500,000 rows. */
export const RPC_MAX_PAGES = 500;

async function errorText(response: Response): Promise<string> {
  try {
    return await response.text();
  } catch {
    return response.statusText;
  }
}

/**
 * Reads every row of a set-returning procedure, page by page, as the anonymous
 * caller (the publishable key, never the user's sign-in). A failing page ends
 * the read: it is logged and the rows of the pages before it are kept.
 */
export async function fetchPagedRpc<T extends CommunityRow = CommunityRow>(name: string, args: object): Promise<T[]> {
  const connection = communityConnection();
  if (!connection) return [];
  const rows: T[] = [];
  const address = `${connection.url.replace(/\/+$/, "")}/rest/v1/rpc/${name}`;
  const body = JSON.stringify(args);
  const headers = { apikey: connection.key, Authorization: `Bearer ${connection.key}`, "Content-Type": "application/json" };
  try {
    for (let page = 0; page < RPC_MAX_PAGES; page++) {
      const response = await fetch(`${address}?limit=${RPC_PAGE_SIZE}&offset=${page * RPC_PAGE_SIZE}`, { method: "POST", headers, body });
      if (!response.ok) throw new Error(`${name} HTTP ${response.status}: ${await errorText(response)}`);
      const answer: unknown = await response.json();
      if (answer === null) break;
      if (!Array.isArray(answer)) throw new Error(`${name} answered ${typeof answer}, not a list of rows`);
      if (answer.length === 0) break;
      for (const row of answer) rows.push(row as T);
      if (answer.length < RPC_PAGE_SIZE) break;
    }
  } catch (err) {
    logReadFailure(name, failureText(err));
  }
  return rows;
}
