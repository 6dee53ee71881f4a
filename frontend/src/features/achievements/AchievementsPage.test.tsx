import { act, render, renderHook, screen, waitFor, within } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { AppStateContext } from "../../app/AppStateContext";
import { i18n } from "../../i18n";
import { createFakeTransport, setTransport, type FakeHandler, type FakeTransport } from "../../ipc";
import { AuthContext, ServiceClientContext } from "../cloud/AuthContext";
import type { ServiceClient } from "../cloud";
import { disposeClients, newClient, startServiceStandIn, type ServiceStandIn } from "../cloud/cloudTestSupport";
import { fakeUpdater } from "../updater/updaterFixture";
import { ACHIEVEMENTS } from "./achievements";
import { AchievementsPage } from "./AchievementsPage";
import { useTitleGlobalStats } from "./useAchievements";
import { runsOnDays, stats, won } from "./testFixtures";

interface Setup {
  handlers: Record<string, FakeHandler>;
  client?: ServiceClient | null;
  handle?: string | null;
}

function renderPage({ handlers, client = null, handle = null }: Setup) {
  const fake: FakeTransport = createFakeTransport(handlers);
  setTransport(fake);
  const page = (runsVersion: number) => (
    <I18nextProvider i18n={i18n}>
      <ServiceClientContext.Provider value={client}>
        <AuthContext.Provider value={{ session: null, profile: handle ? { id: "u1", handle } : null, setProfile: () => {} }}>
          <AppStateContext.Provider
            value={{ config: { steam_id: "1", profile: "profile1" }, setConfig: () => {}, updater: fakeUpdater(), runsVersion }}
          >
            <AchievementsPage />
          </AppStateContext.Provider>
        </AuthContext.Provider>
      </ServiceClientContext.Provider>
    </I18nextProvider>
  );
  const view = render(page(0));
  return { fake, setRunsVersion: (v: number) => view.rerender(page(v)) };
}

/** A backend with `runCount` lost solo runs a day apart, unless given other runs. */
function backend(runCount: number, summary = {}, runs = runsOnDays(runCount)) {
  return {
    get_stats_summary: () => stats({ total_runs: runCount, ...summary }),
    get_all_runs: () => runs,
  };
}

const card = (id: string) => screen.getByTestId(`achievement-${id}`);
const unlockedLine = () => screen.getByTestId("achievements-unlocked").textContent;
const evaluated = () => screen.findByRole("heading", { name: "Common" });

beforeEach(async () => {
  await i18n.changeLanguage("en");
});

describe("AchievementsPage", () => {
  it("shows placeholders until judged, then the tiers rarest first with their titles in list order", async () => {
    let release!: () => void;
    const judged = new Promise<void>((resolve) => (release = resolve));
    const { fake } = renderPage({
      handlers: { ...backend(0), get_stats_summary: () => judged.then(() => stats()) },
    });
    expect(screen.getAllByTestId("achievements-placeholder")).toHaveLength(5);
    expect(unlockedLine()).toBe("");
    expect(screen.queryByRole("heading", { level: 2 })).toBeNull();

    await act(async () => release());
    await evaluated();
    expect(screen.queryByTestId("achievements-placeholder")).toBeNull();
    expect(screen.getAllByRole("heading", { level: 2 }).map((h) => h.textContent)).toEqual(["Legendary", "Epic", "Rare", "Uncommon", "Common"]);
    const shownOrder = [...document.querySelectorAll<HTMLElement>("[data-earned]")].map((el) => el.dataset.testid!.slice("achievement-".length));
    const tierRank = ["legendary", "epic", "rare", "uncommon", "common"];
    const expected = [...ACHIEVEMENTS].sort((a, b) => tierRank.indexOf(a.tier) - tierRank.indexOf(b.tier)).map((a) => a.id);
    expect(shownOrder).toEqual(expected);
    expect(unlockedLine()).toBe("0 / 26 unlocked");
    expect(fake.calls.find((c) => c.cmd === "get_stats_summary")?.args).toEqual({ filter: null });
  });

  it("shows a locked counted title with its progress, and earns it when a new run arrives", async () => {
    const { setRunsVersion } = renderPage({ handlers: backend(9) });
    await evaluated();
    const rookie = card("rookie");
    expect(rookie.dataset.earned).toBe("false");
    expect(within(rookie).getByRole("img", { name: "Locked" })).toBeInTheDocument();
    expect(within(rookie).getByText("Rookie")).toBeInTheDocument();
    expect(within(rookie).getByText("Played 10+ runs")).toBeInTheDocument();
    expect(within(rookie).getByTestId("achievement-progress").textContent).toBe("9 / 10");
    expect(within(rookie).getByRole("progressbar", { name: "Progress: 9 of 10" }).style.width).toBe("90%");
    // A yes-or-no title shows no count.
    expect(within(card("midas")).queryByTestId("achievement-progress")).toBeNull();

    setTransport(createFakeTransport(backend(10)));
    setRunsVersion(1);
    await waitFor(() => expect(card("rookie").dataset.earned).toBe("true"));
    expect(within(card("rookie")).getByRole("img", { name: "Unlocked" })).toBeInTheDocument();
    expect(within(card("rookie")).queryByTestId("achievement-progress")).toBeNull();
    expect(unlockedLine()).toBe("1 / 26 unlocked");
    expect(screen.getByTestId("achievements-overall-bar").style.width).toBe(`${(1 / 26) * 100}%`);
  });

  it("judges once more after a burst of new runs, keeping only the newest judgement", async () => {
    const pending: ((runs: unknown) => void)[] = [];
    const { setRunsVersion } = renderPage({
      handlers: { ...backend(0), get_all_runs: () => new Promise((resolve) => pending.push(resolve)) },
    });
    await waitFor(() => expect(pending).toHaveLength(1));
    for (let version = 1; version <= 20; version++) setRunsVersion(version);
    await act(async () => pending[0]!([won({ final_gold: 0 })]));
    await waitFor(() => expect(pending).toHaveLength(2));
    expect(screen.queryByTestId("achievement-pauper")?.dataset.earned).not.toBe("true");
    await act(async () => pending[1]!([]));
    await evaluated();
    expect(card("pauper").dataset.earned).toBe("false");
    expect(pending).toHaveLength(2);
  });

  it("shows nothing earned and says why on the console when the statistics cannot be read", async () => {
    const error = vi.spyOn(console, "error").mockImplementation(() => {});
    renderPage({
      handlers: {
        ...backend(0),
        get_stats_summary: () => {
          throw "No configuration found. Please run initialization first.";
        },
      },
    });
    await evaluated();
    expect(error).toHaveBeenCalledWith("[achievements] evaluate failed:", "No configuration found. Please run initialization first.");
    expect(screen.getAllByRole("img", { name: "Locked" })).toHaveLength(26);
    expect(unlockedLine()).toBe("0 / 26 unlocked");
  });

  it("without the hosted service shows every community rate as 0 % held by 0 players", async () => {
    renderPage({ handlers: backend(3) });
    await evaluated();
    for (const { id } of ACHIEVEMENTS) {
      expect(within(card(id)).getByTestId("achievement-community").textContent).toBe("0%0 players");
    }
    expect(card("iron_will").dataset.earned).toBe("false");
  });

  it("follows a language switch", async () => {
    renderPage({ handlers: backend(12) });
    await evaluated();
    await act(async () => {
      await i18n.changeLanguage("de");
    });
    expect(screen.getByRole("heading", { name: "Gewöhnlich" })).toBeInTheDocument();
    expect(within(card("rookie")).getByText("Neuling")).toBeInTheDocument();
    // The figures a description names are grouped as German writes them.
    expect(within(card("thousand")).getByText("Mindestens 1.000 Runs gespielt")).toBeInTheDocument();
    expect(within(card("midas")).getByText("Einen Run mit mindestens 1.000 Gold beendet")).toBeInTheDocument();
    // So is a share: German sets a no-break space before its percent sign.
    expect(within(card("glass_cannon")).getByText("Einen Run mit 10\u00a0% LP oder weniger gewonnen", { normalizer: (text) => text })).toBeInTheDocument();
    expect(unlockedLine()).toBe("1 / 26 freigeschaltet");
    expect(within(card("rookie")).getByRole("img", { name: "Freigeschaltet" })).toBeInTheDocument();
  });
});

describe("AchievementsPage with the hosted service", () => {
  let standIn: ServiceStandIn;
  let client: ServiceClient;
  beforeAll(async () => {
    standIn = await startServiceStandIn();
    client = newClient(standIn);
  });
  afterAll(async () => {
    await disposeClients();
    await standIn.close();
  });
  beforeEach(() => {
    standIn.requests.length = 0;
    standIn.titleStats.players = { ann: { has_iron_will_win: true } };
    standIn.titleStats.global = { total_players: 8, rookie: 6, iron_will: 1, phoenix: 0 };
  });
  afterEach(() => standIn.failProcedure("get_title_global_stats", null));

  const procedureCalls = (name: string) => standIn.requests.filter((r) => r.path === `/rest/v1/rpc/${name}`);

  it("earns Iron Will from the player's handle and shows the community's share of each title", async () => {
    renderPage({ handlers: backend(10), client, handle: "Ann" });
    await waitFor(() => expect(card("iron_will").dataset.earned).toBe("true"));
    expect(JSON.parse(procedureCalls("get_player_title_stats")[0]!.bodyText)).toEqual({ p_handle: "Ann" });
    await waitFor(() => expect(within(card("rookie")).getByTestId("achievement-community").textContent).toBe("75%6 players"));
    expect(within(card("iron_will")).getByTestId("achievement-community").textContent).toBe("12.5%1 player");
    expect(within(card("phoenix")).getByTestId("achievement-community").textContent).toBe("0%0 players");
    expect(within(card("rookie")).getByTestId("achievement-community-bar").style.width).toBe("75%");
    expect(unlockedLine()).toBe("2 / 26 unlocked");
    expect(procedureCalls("get_title_global_stats")).toHaveLength(1);
  });

  it("without a profile handle never asks for Iron Will", async () => {
    renderPage({ handlers: backend(10), client, handle: null });
    await waitFor(() => expect(within(card("rookie")).getByTestId("achievement-community").textContent).toBe("75%6 players"));
    expect(card("iron_will").dataset.earned).toBe("false");
    expect(procedureCalls("get_player_title_stats")).toHaveLength(0);
  });

  it("warns on the console and shows the rates as unavailable when the community figures fail", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    standIn.failProcedure("get_title_global_stats", "statement timeout");
    renderPage({ handlers: backend(10), client, handle: "nobody" });
    await waitFor(() => expect(warn).toHaveBeenCalledWith("[achievements] global stats RPC error:", "statement timeout"));
    await screen.findByRole("status");
    expect(screen.getByRole("status").textContent).toBe("Not available right now");
    expect(within(card("rookie")).getByLabelText("Not available right now")).toBeInTheDocument();
    expect(within(card("rookie")).queryByTestId("achievement-community-bar")).toBeNull();
    expect(card("iron_will").dataset.earned).toBe("false");
    expect(card("rookie").dataset.earned).toBe("true");
  });

  it("shows the titles judged from the local runs at once while the service is slow; Iron Will and the rates join when they come", async () => {
    const player = standIn.holdRequests((r) => r.path === "/rest/v1/rpc/get_player_title_stats");
    const global = standIn.holdRequests((r) => r.path === "/rest/v1/rpc/get_title_global_stats");
    try {
      renderPage({ handlers: backend(10), client, handle: "Ann" });
      await evaluated();
      await Promise.all([player.held, global.held]);
      expect(card("rookie").dataset.earned).toBe("true");
      expect(card("iron_will").dataset.earned).toBe("false");
      expect(unlockedLine()).toBe("1 / 26 unlocked");
      expect(within(card("rookie")).queryByTestId("achievement-community-bar")).toBeNull();
    } finally {
      player.release();
      global.release();
    }
    await waitFor(() => expect(card("iron_will").dataset.earned).toBe("true"));
    await waitFor(() => expect(within(card("rookie")).getByTestId("achievement-community").textContent).toBe("75%6 players"));
    expect(unlockedLine()).toBe("2 / 26 unlocked");
  });

  it("says the rates are unavailable when the service does not answer in time, and fills them in if the answer comes late", async () => {
    const warn = vi.spyOn(console, "warn").mockImplementation(() => {});
    const global = standIn.holdRequests((r) => r.path === "/rest/v1/rpc/get_title_global_stats");
    const wrapper = ({ children }: { children: React.ReactNode }) => <ServiceClientContext.Provider value={client}>{children}</ServiceClientContext.Provider>;
    const { result } = renderHook(() => useTitleGlobalStats(50), { wrapper });
    expect(result.current).toEqual({ stats: null, loading: true, unavailable: false });
    try {
      await waitFor(() => expect(result.current).toEqual({ stats: null, loading: false, unavailable: true }));
      expect(warn).toHaveBeenCalledWith("[achievements] global stats fetch failed:", "no answer within 50 ms");
    } finally {
      global.release();
    }
    await waitFor(() => expect(result.current.unavailable).toBe(false));
    expect(result.current.stats).toEqual({ total_players: 8, holders: { rookie: 6, iron_will: 1, phoenix: 0 } });
  });
});
