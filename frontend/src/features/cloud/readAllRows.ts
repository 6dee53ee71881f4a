/** The rows a paged read asks for at a time; the service may hand out fewer per answer. */
export const READ_PAGE_ROWS = 1000;

interface PageAnswer {
  data: unknown[] | null;
  error: { message: string } | null;
  count: number | null;
}

export type ReadAllResult<T> = { rows: T[]; error: null } | { rows: null; error: { message: string } };

/**
 * Reads every row of a query. The service cuts each answer at its own row
 * limit, which can be smaller than the range asked for, so each page starts
 * after the last row received, until the exact count (asked with the query)
 * is reached or a page comes back empty. `page` builds the query for the
 * inclusive row range [from, to]; give it a total order so pages neither
 * skip nor repeat rows. Any failing page fails the whole read.
 */
export async function readAllRows<T>(page: (from: number, to: number) => PromiseLike<PageAnswer>): Promise<ReadAllResult<T>> {
  const rows: T[] = [];
  for (;;) {
    const { data, error, count } = await page(rows.length, rows.length + READ_PAGE_ROWS - 1);
    if (error) return { rows: null, error };
    const got = (data ?? []) as T[];
    rows.push(...got);
    if (got.length === 0 || (count !== null && rows.length >= count)) return { rows, error: null };
  }
}
