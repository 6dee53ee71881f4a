import { READ_PAGE_ROWS, readPages, type PageAnswer } from "../../../cloud/readAllRows";
import type { ServiceClient } from "../../../cloud/clients";
import { communityConnection } from "../connection";
import { RPC_MAX_PAGES } from "../pagedRpc";
import { partial, whole, type Read } from "../read";
import { logReadFailure } from "../readFailure";

/** A table query that asks for the exact count and orders its rows totally; the reader adds the row range. */
export interface RangedQuery {
  range(from: number, to: number): PromiseLike<PageAnswer>;
}

/**
 * Every row of a community table, page after page: the service hands out at
 * most its row cap per answer, however small the table is meant to be. The
 * query must ask for the exact count (`select(columns, { count: "exact" })`)
 * and order by the table's key, so pages neither skip nor repeat rows. A
 * failing page is logged and ends the read with the rows before it, partial.
 */
export async function readTableRows<T>(label: string, query: (client: ServiceClient) => RangedQuery): Promise<Read<T[]>> {
  const connection = communityConnection();
  if (!connection) return partial([]);
  const { rows, error } = await readPages<T>((from, to) => query(connection.client).range(from, to), RPC_MAX_PAGES * READ_PAGE_ROWS);
  if (!error) return whole(rows);
  logReadFailure(label, error);
  return partial(rows);
}
