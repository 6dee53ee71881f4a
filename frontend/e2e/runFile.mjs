// The run file the end-to-end tests write into a history folder: a won run as the game
// writes it, each test naming only the members in which its run differs.

/** A won Ironclad run of 15 minutes; `fields` replace or add members. */
export function runFile(startTime, fields = {}) {
  return JSON.stringify({
    acts: ["ACT.OVERGROWTH", "ACT.HIVE", "ACT.GLORY"],
    ascension: 1,
    build_id: "v0.102.0",
    game_mode: "standard",
    killed_by_encounter: "NONE.NONE",
    killed_by_event: "NONE.NONE",
    map_point_history: [[{ map_point_type: "monster", player_stats: [{ player_id: 1, current_hp: 50 }] }]],
    modifiers: [],
    platform_type: "steam",
    players: [{ id: 1, character: "CHARACTER.IRONCLAD", relics: [] }],
    run_time: 900,
    schema_version: 9,
    seed: "E2E",
    start_time: startTime,
    was_abandoned: false,
    win: true,
    ...fields,
  });
}
