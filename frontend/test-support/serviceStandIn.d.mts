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

export interface StandInBugReport {
  /** The signed-in sender, null when sent with the public key. */
  userId: string | null;
  type: string;
  description: string;
  context: { appVersion: string; os: string; language: string; handle: string };
  /** Absent when the report carried no "logs" part. */
  logs?: string;
  screenshots: { name: string; type: string; size: number; bytes: Uint8Array }[];
}

export interface ServiceStandIn {
  readonly url: string;
  readonly key: string;
  readonly tables: { profiles: StandInRow[]; runs: StandInRow[] };
  readonly processed: StandInProcessedUpload[];
  readonly requests: StandInRequest[];
  /** Every well-formed "report-bug" call, whatever it was answered. */
  readonly bugReports: StandInBugReport[];
  /** What the title procedures answer: per lower-cased handle, and the community row (null: no row). */
  readonly titleStats: { players: Record<string, { has_iron_will_win: boolean }>; global: Record<string, number> | null };
  addUser(user: { email: string; password: string; id?: string; identities?: string[] }): string;
  failProcedure(name: string, message: string | null): void;
  /** How "report-bug" answers from now on: a JSON body, or a string sent as plain text. */
  answerBugReports(status: number, body?: unknown): void;
  /** One-time codes the service "sent" by e-mail, oldest first. */
  readonly outbox: { email: string; type: "signup" | "recovery"; code: string; used?: boolean }[];
  lastCode(email: string, type: "signup" | "recovery"): string;
  /** Plays the provider's consent for the consent address the client built; answers the code sent back to `redirectTo`. */
  consent(authorizeUrl: string, email: string): { code: string; redirectTo: string; provider: string };
  close(): Promise<void>;
}

export declare function startServiceStandIn(options?: { key?: string; port?: number }): Promise<ServiceStandIn>;
