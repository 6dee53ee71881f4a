import { useEffect, useState } from "react";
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

/**
 * The player's titles, judged again whenever runs arrive or the signed-in
 * handle changes. null until the first judgement is in.
 */
export function useAchievements(): AchievementResult | null {
  const runsVersion = useAppState()?.runsVersion ?? 0;
  const handle = useAuth().profile?.handle ?? null;
  const client = useServiceClient();
  const [result, setResult] = useState<AchievementResult | null>(null);
  const judgements = useCoalescer();

  useEffect(() => {
    // A judgement overtaken by a newer one must not land on the page.
    judgements.request(async (current) => {
      let next: AchievementResult;
      try {
        const [summary, runs] = await Promise.all([
          invoke<AchievementStats>("get_stats_summary", { filter: null }),
          invoke<AchievementRun[]>("get_all_runs"),
        ]);
        next = evaluateAchievements(summary, runs);
        if (client && handle && (await hasIronWillWin(client, handle))) next.earned.add("iron_will");
      } catch (err) {
        console.error("[achievements] evaluate failed:", err);
        next = { earned: new Set(), progress: new Map() };
      }
      if (current()) setResult(next);
    });
  }, [runsVersion, handle, client, judgements]);

  return result;
}

export interface GlobalStatsState {
  stats: TitleGlobalStats | null;
  loading: boolean;
}

/** The community's holders per title, asked once per visit of the page. */
export function useTitleGlobalStats(): GlobalStatsState {
  const client = useServiceClient();
  const [state, setState] = useState<GlobalStatsState>({ stats: null, loading: client !== null });

  useEffect(() => {
    if (!client) {
      setState({ stats: null, loading: false });
      return;
    }
    let current = true;
    void (async () => {
      let stats: TitleGlobalStats | null = null;
      try {
        const { data, error } = await client.rpc("get_title_global_stats");
        if (error) console.warn("[achievements] global stats RPC error:", error.message);
        else stats = readTitleGlobalStats(data);
      } catch (err) {
        console.warn("[achievements] global stats fetch failed:", err);
      }
      if (current) setState({ stats, loading: false });
    })();
    return () => {
      current = false;
    };
  }, [client]);

  return state;
}
