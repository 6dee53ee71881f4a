import { useEffect, useMemo, useState } from "react";
import { useAppState } from "../../app/AppStateContext";
import { useCoalescer } from "../../app/coalescer";
import { invoke } from "../../ipc";
import { useAuth, useServiceClient, type ServiceClient } from "../cloud";
import { evaluateAchievements, type AchievementResult, type AchievementRun, type AchievementStats } from "./evaluate";
import { readTitleGlobalStats, type TitleGlobalStats } from "./display";

/** Whether the service counts a campfire-free win for this handle; any failure counts as no. */
async function hasIronWillWin(client: ServiceClient, handle: string): Promise<boolean> {
  try {
    const { data, error } = await client.rpc("get_player_title_stats", { p_handle: handle });
    if (error) return false;
    const row: unknown = Array.isArray(data) ? data[0] : data;
    return typeof row === "object" && row !== null && (row as { has_iron_will_win?: unknown }).has_iron_will_win === true;
  } catch {
    return false;
  }
}

interface LocalJudgement {
  result: AchievementResult;
  /** False when the local figures could not be read: then nothing is earned, Iron Will included. */
  judged: boolean;
}

/**
 * The player's titles, judged again whenever runs arrive or the signed-in
 * handle changes. null until the first judgement of the local runs is in: the
 * titles judged locally show at once, and Iron Will, which only the service
 * knows, joins them when (and if) its answer comes.
 */
export function useAchievements(): AchievementResult | null {
  const runsVersion = useAppState()?.runsVersion ?? 0;
  const handle = useAuth().profile?.handle ?? null;
  const client = useServiceClient();
  const [local, setLocal] = useState<LocalJudgement | null>(null);
  const [ironWill, setIronWill] = useState<{ handle: string; earned: boolean } | null>(null);
  const judgements = useCoalescer();

  useEffect(() => {
    // A judgement overtaken by a newer one must not land on the page.
    judgements.request(async (current) => {
      let next: LocalJudgement;
      try {
        const [summary, runs] = await Promise.all([
          invoke<AchievementStats>("get_stats_summary", { filter: null }),
          invoke<AchievementRun[]>("get_all_runs"),
        ]);
        next = { result: evaluateAchievements(summary, runs), judged: true };
      } catch (err) {
        console.error("[achievements] evaluate failed:", err);
        next = { result: { earned: new Set(), progress: new Map() }, judged: false };
      }
      if (current()) setLocal(next);
    });
  }, [runsVersion, judgements]);

  useEffect(() => {
    if (!client || !handle) return;
    let live = true;
    // The last answer for this handle stays until the new one comes.
    void hasIronWillWin(client, handle).then((earned) => {
      if (live) setIronWill({ handle, earned });
    });
    return () => {
      live = false;
    };
  }, [runsVersion, handle, client]);

  const ironWillEarned = client !== null && handle !== null && ironWill?.handle === handle && ironWill.earned;
  return useMemo(() => {
    if (!local) return null;
    if (!local.judged || !ironWillEarned) return local.result;
    return { earned: new Set([...local.result.earned, "iron_will"]), progress: local.result.progress };
  }, [local, ironWillEarned]);
}

export interface GlobalStatsState {
  stats: TitleGlobalStats | null;
  loading: boolean;
  /** The service failed, or has not answered in time; a late answer still fills the rates in. */
  unavailable: boolean;
}

/** How long the rates may load before the page says they are unavailable. */
export const GLOBAL_STATS_WAIT_MS = 10_000;

/** The community's holders per title, asked once per visit of the page. */
export function useTitleGlobalStats(waitMs = GLOBAL_STATS_WAIT_MS): GlobalStatsState {
  const client = useServiceClient();
  const [state, setState] = useState<GlobalStatsState>({ stats: null, loading: client !== null, unavailable: false });

  useEffect(() => {
    if (!client) {
      setState({ stats: null, loading: false, unavailable: false });
      return;
    }
    let current = true;
    setState({ stats: null, loading: true, unavailable: false });
    const timer = setTimeout(() => {
      console.warn("[achievements] global stats fetch failed:", `no answer within ${waitMs} ms`);
      setState((s) => (s.loading ? { stats: null, loading: false, unavailable: true } : s));
    }, waitMs);
    void (async () => {
      let stats: TitleGlobalStats | null = null;
      let answered = false;
      try {
        const { data, error } = await client.rpc("get_title_global_stats");
        if (error) console.warn("[achievements] global stats RPC error:", error.message);
        else [stats, answered] = [readTitleGlobalStats(data), true];
      } catch (err) {
        console.warn("[achievements] global stats fetch failed:", err);
      }
      clearTimeout(timer);
      // An answer without a row is "no data" (0 %), not a failure.
      if (current) setState({ stats, loading: false, unavailable: !answered });
    })();
    return () => {
      current = false;
      clearTimeout(timer);
    };
  }, [client, waitMs]);

  return state;
}
