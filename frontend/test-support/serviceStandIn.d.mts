export declare const STAND_IN_KEY: string;
export declare const DEFAULT_MAX_ROWS: number;

export type StandInRow = Record<string, unknown>;

export interface StandInRequest {
  method: string;
  path: string;
  /** The query string with its leading "?", or empty. */
  query: string;
  /** The request headers, names in lower case. */
  headers: Record<string, string>;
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

export type StandInTable =
  | "profiles"
  | "runs"
  | "community_overview"
  | "community_winrates"
  | "community_daily_stats"
  | "community_hp_by_act"
  | "community_death_hp"
  | "community_gold_by_act"
  | "community_run_duration"
  | "community_ancient_acts"
  | "community_player_leaderboard"
  | "community_stats_metadata";

export type StandInProcedure =
  | "get_community_death_stats"
  | "get_card_pick_rates"
  | "get_card_victory_correlation"
  | "get_relic_stats"
  | "get_community_ancient_stats"
  | "get_potion_stats"
  | "get_community_deck_sizes"
  | "get_community_damage_taken"
  | "get_community_streaks";

/** What a failing page answers: a status and a JSON body, or a string sent as plain text. */
export interface StandInFailure {
  status: number;
  body?: unknown;
}

export interface ServiceStandIn {
  readonly url: string;
  readonly key: string;
  /** Every table's rows; pushing skips the column checks that `seedTable` makes. */
  readonly tables: Record<StandInTable, StandInRow[]>;
  /**
   * The rows each community procedure answers, narrowed by the filter arguments
   * of a call (a row without the column an argument narrows is kept).
   * get_community_streaks answers {avg, max} of the matching rows' `best_win_streak`.
   */
  readonly procedureRows: Record<StandInProcedure, StandInRow[]>;
  readonly processed: StandInProcessedUpload[];
  readonly requests: StandInRequest[];
  /** Every well-formed "report-bug" call, whatever it was answered. */
  readonly bugReports: StandInBugReport[];
  /** What the title procedures answer: per lower-cased handle, and the community row (null: no row). */
  readonly titleStats: { players: Record<string, { has_iron_will_win: boolean }>; global: Record<string, number> | null };
  addUser(user: { email: string; password: string; id?: string; identities?: string[] }): string;
  /** Adds rows to a table, each checked against its columns; unset columns are null. */
  seedTable(name: StandInTable, rows: StandInRow[]): void;
  /** The single metadata row (id 1) with these values, or no row at all. */
  setStatsMetadata(metadata: { last_refreshed_at?: string | null; total_runs?: number; total_contributors?: number } | null): void;
  /** The most rows one answer carries (tables and procedures). */
  setMaxRows(n: number): void;
  /** Lifetime in seconds of the access tokens issued from now on. */
  setAccessTokenLifetime(seconds: number): void;
  failProcedure(name: string, message: string | null): void;
  failProcedurePage(name: StandInProcedure, offset: number, failure: StandInFailure | null): void;
  failTablePage(name: StandInTable, offset: number, failure: StandInFailure | null): void;
  /** Every `every`-th answer of a community read (table page or procedure call) answers `failure` (by default a 503); 0 stops it. */
  failEveryNthPage(every: number, failure?: StandInFailure): void;
  /** Keeps the requests `match` accepts waiting until `release()`; `held` settles when the first one arrives. */
  holdRequests(match: (request: StandInRequest) => boolean): { held: Promise<void>; release(): void };
  /** How "report-bug" answers from now on: a JSON body, or a string sent as plain text. */
  answerBugReports(status: number, body?: unknown): void;
  /** One-time codes the service "sent" by e-mail, oldest first. */
  readonly outbox: { email: string; type: "signup" | "recovery"; code: string; used?: boolean }[];
  lastCode(email: string, type: "signup" | "recovery"): string;
  /** Plays the provider's consent for the consent address the client built; answers the code sent back to `redirectTo`. */
  consent(authorizeUrl: string, email: string): { code: string; redirectTo: string; provider: string };
  close(): Promise<void>;
}

export declare function startServiceStandIn(options?: {
  key?: string;
  port?: number;
  maxRows?: number;
  accessTokenSeconds?: number;
}): Promise<ServiceStandIn>;
