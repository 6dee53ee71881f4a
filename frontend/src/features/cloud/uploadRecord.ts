/** How a user shares runs, in the order the pickers list them. */
export const UPLOAD_MODES = ["public", "anonymous", "private"] as const;

export type UploadMode = (typeof UPLOAD_MODES)[number];

export function isUploadMode(value: unknown): value is UploadMode {
  return (UPLOAD_MODES as readonly unknown[]).includes(value);
}

/** A profile that has not chosen (or holds something unknown) shares nothing. */
export function uploadModeOf(profile: { upload_mode?: unknown } | null | undefined): UploadMode {
  const mode = profile?.upload_mode;
  return isUploadMode(mode) ? mode : "private";
}

/** The members of a run summary that an upload sends; the backend's summary has more. */
export interface UploadedSummaryFields {
  timestamp: number;
  seed: string;
  character: string;
  characters: string[];
  player_count: number;
  ascension: number;
  game_mode: string;
  result: string;
  killed_by: string;
  killed_by_type: string;
  last_act: string;
  acts_reached: number;
  final_hp: number;
  final_max_hp: number;
  final_gold: number;
  total_gold_gained: number;
  run_time: number;
  build_id: string;
}

/** What `get_run_detail` answers, as far as an upload reads it. */
export interface UploadableRunDetail {
  summary: UploadedSummaryFields;
}

/** One row of the service's "runs" table: the shared summary fields with the run key as
 * `start_time`, beside who uploaded it and how it is shared. */
export type RunUploadRecord = { user_id: string } & Omit<UploadedSummaryFields, "timestamp"> & {
  start_time: number;
  visibility: UploadMode;
};

/**
 * Picks the shared fields out of a run's detail. Everything else in the summary
 * (modifiers, badges, acts, ...) stays on this machine.
 */
export function buildRunUploadRecord(detail: UploadableRunDetail, userId: string, visibility: UploadMode = "public"): RunUploadRecord {
  const s = detail.summary;
  return {
    user_id: userId,
    seed: s.seed,
    character: s.character,
    characters: s.characters,
    player_count: s.player_count,
    ascension: s.ascension,
    game_mode: s.game_mode,
    result: s.result,
    killed_by: s.killed_by,
    killed_by_type: s.killed_by_type,
    last_act: s.last_act,
    acts_reached: s.acts_reached,
    final_hp: s.final_hp,
    final_max_hp: s.final_max_hp,
    final_gold: s.final_gold,
    total_gold_gained: s.total_gold_gained,
    run_time: s.run_time,
    build_id: s.build_id,
    start_time: s.timestamp,
    visibility,
  };
}
