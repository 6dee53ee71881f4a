export declare const STAND_IN_KEY: string;

export type StandInRow = Record<string, unknown>;

export interface StandInRequest {
  method: string;
  path: string;
  /** The query string with its leading "?", or empty. */
  query: string;
  /** The body exactly as received, so tests can check the order of members. */
  bodyText: string;
}

export interface StandInProcessedUpload {
  runId: string;
  userId: string;
  rawData: unknown;
}

export interface ServiceStandIn {
  readonly url: string;
  readonly key: string;
  readonly tables: { profiles: StandInRow[]; runs: StandInRow[] };
  readonly processed: StandInProcessedUpload[];
  readonly requests: StandInRequest[];
  addUser(user: { email: string; password: string; id?: string; identities?: string[] }): string;
  failProcedure(name: string, message: string | null): void;
  close(): Promise<void>;
}

export declare function startServiceStandIn(options?: { key?: string; port?: number }): Promise<ServiceStandIn>;
