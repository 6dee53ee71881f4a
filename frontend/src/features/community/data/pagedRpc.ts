import { READ_PAGE_ROWS, readPages, type PageAnswer } from "../../cloud/readAllRows";
import { communityConnection } from "./connection";
import { partial, whole, type Read } from "./read";
import { failureText } from "../../../lib/failureText";
import { logReadFailure } from "./readFailure";
import type { CommunityRow } from "./types";

/** A bound on a runaway read: 500 pages of the rows asked for at a time. */
export const RPC_MAX_PAGES = 500;

async function errorText(response: Response): Promise<string> {
  try {
    return await response.text();
  } catch {
    return response.statusText;
  }
}

/** The total of a Content-Range header ("0-499/1200"); null when the service did not count. */
function rangeTotal(header: string | null): number | null {
  const total = /\/(\d+)$/.exec(header ?? "");
  return total ? Number(total[1]) : null;
}

/**
 * Reads every row of a set-returning procedure, page by page, as the anonymous
 * caller (the publishable key, never the user's sign-in). The service's row
 * cap may be below the page asked for, so each page starts after the rows
 * received and the read ends at the count the service gives, or at an empty
 * page. A failing page ends the read: it is logged and the rows before it are
 * answered as a partial read.
 */
export async function fetchPagedRpc<T extends CommunityRow = CommunityRow>(name: string, args: object): Promise<Read<T[]>> {
  const connection = communityConnection();
  if (!connection) return partial([]);
  const address = `${connection.url.replace(/\/+$/, "")}/rest/v1/rpc/${name}`;
  const body = JSON.stringify(args);
  const headers = {
    apikey: connection.key,
    Authorization: `Bearer ${connection.key}`,
    "Content-Type": "application/json",
    Prefer: "count=exact",
  };
  const page = async (from: number, to: number): Promise<PageAnswer> => {
    const response = await fetch(`${address}?limit=${to - from + 1}&offset=${from}`, { method: "POST", headers, body });
    if (!response.ok) throw new Error(`${name} HTTP ${response.status}: ${await errorText(response)}`);
    const answer: unknown = await response.json();
    if (answer !== null && !Array.isArray(answer)) throw new Error(`${name} answered ${typeof answer}, not a list of rows`);
    return { data: answer, error: null, count: rangeTotal(response.headers.get("Content-Range")) };
  };
  const { rows, error } = await readPages<T>(page, RPC_MAX_PAGES * READ_PAGE_ROWS);
  if (!error) return whole(rows);
  logReadFailure(name, failureText(error));
  return partial(rows);
}
