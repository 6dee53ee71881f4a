/** The rows a paged read asks for at a time; the service may hand out fewer per answer. */
export const READ_PAGE_ROWS = 1000;

export interface PageAnswer {
  data: unknown[] | null;
  error: { message: string } | null;
  count: number | null;
}

export type ReadAllResult<T> = { rows: T[]; error: null } | { rows: null; error: { message: string } };

/** Every row read, and the failure that ended the read early (null when it read to the end). */
export interface PagedRead<T> {
  rows: T[];
  error: { message: string } | null;
}

/**
 * Reads the rows of a query page after page. The service cuts each answer at
 * its own row limit, which can be smaller than the range asked for, so each
 * page starts after the last row received, until the exact count (ask for it
 * with the query) is reached or a page comes back empty; a short page alone
 * proves nothing. `page` builds the query for the inclusive row range
 * [from, to]; give it a total order so pages neither skip nor repeat rows.
 * A failing page ends the read with the rows before it and the failure.
 * `maxRows` bounds a runaway read: a read it stops before the end is answered
 * with the rows up to the bound and a failure too, for rows were left unread.
 */
export async function readPages<T>(page: (from: number, to: number) => PromiseLike<PageAnswer>, maxRows = Infinity): Promise<PagedRead<T>> {
  const rows: T[] = [];
  const bounded = (): PagedRead<T> => ({ rows: rows.slice(0, maxRows), error: { message: `stopped at its bound of ${maxRows} rows with rows left unread` } });
  try {
    for (;;) {
      if (rows.length >= maxRows) return bounded();
      const { data, error, count } = await page(rows.length, rows.length + READ_PAGE_ROWS - 1);
      if (error) return { rows, error };
      const got = (data ?? []) as T[];
      for (const row of got) rows.push(row);
      if (got.length === 0 || (count !== null && rows.length >= count)) break;
    }
  } catch (err) {
    return { rows, error: { message: err instanceof Error ? err.message : String(err) } };
  }
  // A service that answers more rows than a page asks for can carry the last page past the bound.
  return rows.length > maxRows ? bounded() : { rows, error: null };
}

/** Every row of a query, or none with the failure when any page fails (see `readPages`). */
export async function readAllRows<T>(page: (from: number, to: number) => PromiseLike<PageAnswer>): Promise<ReadAllResult<T>> {
  const { rows, error } = await readPages<T>(page);
  return error ? { rows: null, error } : { rows, error: null };
}
