import { communityConnection } from "../connection";
import { markIncomplete } from "../incompleteRead";
import { logReadFailure } from "../readFailure";
import type { ServiceClient } from "../../../cloud/clients";

interface ReadAnswer {
  data: unknown;
  error: { message: string } | null;
}

/**
 * One request for a table's rows: at most one answer's worth (the service's
 * row cap), the empty list without a service or on a failure, which is logged
 * and marked as an incomplete read.
 */
export async function readRowsOnce<T>(label: string, query: (client: ServiceClient) => PromiseLike<ReadAnswer>): Promise<T[]> {
  const connection = communityConnection();
  if (!connection) return [];
  try {
    const { data, error } = await query(connection.client);
    if (error) {
      logReadFailure(label, error);
      return markIncomplete([]);
    }
    return Array.isArray(data) ? (data as T[]) : [];
  } catch (err) {
    logReadFailure(label, err);
    return markIncomplete([]);
  }
}
