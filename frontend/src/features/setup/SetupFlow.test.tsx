import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { beforeAll, describe, expect, it, vi } from "vitest";
import { i18n } from "../../i18n";
import { createFakeTransport, setTransport, type FakeHandler } from "../../ipc";
import { SetupFlow } from "./SetupFlow";

const CONFIG = { steam_id: "76561198000000002", profile: "profile1" };

/** Renders the flow over a fake backend and records every screen it shows. */
function renderFlow(handlers: Record<string, FakeHandler>) {
  const fake = createFakeTransport(handlers);
  setTransport(fake);
  const onReady = vi.fn();
  const screens: string[] = [];
  const observer = new MutationObserver(() => {
    const shown = document.querySelector("[data-testid=setup-flow]")?.getAttribute("data-screen");
    if (shown && shown !== screens.at(-1)) screens.push(shown);
  });
  observer.observe(document.body, { subtree: true, attributes: true, childList: true, attributeFilter: ["data-screen"] });
  render(
    <I18nextProvider i18n={i18n}>
      <SetupFlow onReady={onReady} />
    </I18nextProvider>,
  );
  screens.push("loading");
  const cmds = () => fake.calls.map((c) => c.cmd);
  const argsOf = (cmd: string) => fake.calls.filter((c) => c.cmd === cmd).map((c) => c.args);
  return { onReady, screens, cmds, argsOf };
}

describe("SetupFlow", () => {
  beforeAll(async () => {
    await i18n.changeLanguage("en");
  });

  it("hands a ready configuration straight to the frame, showing nothing but the loading screen", async () => {
    const { onReady, screens } = renderFlow({ initialize: () => ({ status: "ready", config: CONFIG }) });
    expect(screen.getByText("Initializing...")).toBeInTheDocument();
    await waitFor(() => expect(onReady).toHaveBeenCalledWith(CONFIG));
    expect(onReady).toHaveBeenCalledTimes(1);
    expect(screens).toEqual(["loading"]);
  });

  it("skips the profile screen when the picked account has a single profile", async () => {
    const { onReady, screens, argsOf } = renderFlow({
      initialize: () => ({ status: "choose_steam_id", steam_ids: ["111", "222"] }),
      get_profiles: () => ["profile3"],
      save_user_config: (args) => ({ steam_id: args.steamId, profile: args.profile }),
    });
    expect(await screen.findByText("Multiple Steam accounts detected. Choose one:")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: /222/ }));
    await waitFor(() => expect(onReady).toHaveBeenCalledWith({ steam_id: "222", profile: "profile3" }));
    expect(argsOf("get_profiles")).toEqual([{ steamId: "222" }]);
    expect(argsOf("save_user_config")).toEqual([{ steamId: "222", profile: "profile3" }]);
    expect(screens).toEqual(["loading", "choose_steam_id", "loading"]);
  });

  it("says in fixed English that the picked account has no profile, and stays there", async () => {
    const { onReady, cmds } = renderFlow({
      initialize: () => ({ status: "choose_steam_id", steam_ids: ["111", "222"] }),
      get_profiles: () => [],
    });
    await i18n.changeLanguage("de");
    try {
      fireEvent.click(await screen.findByRole("button", { name: /111/ }));
      const alert = await screen.findByRole("alert");
      expect(alert).toHaveTextContent("Initialisierungsfehler");
      expect(alert).toHaveTextContent("No profiles found for Steam ID 111.");
    } finally {
      await act(() => i18n.changeLanguage("en"));
    }
    expect(onReady).not.toHaveBeenCalled();
    expect(cmds()).not.toContain("save_user_config");
    expect(screen.queryAllByRole("button")).toHaveLength(0);
  });

  it("saves a profile picked from the answer's list with the answer's account, and shows a failed save", async () => {
    const { onReady, argsOf } = renderFlow({
      initialize: () => ({ status: "choose_profile", steam_id: "333", profiles: ["profile1", "profile2"] }),
      save_user_config: () => {
        throw "History directory not found: /data/steam/333/profile2/saves/history";
      },
    });
    expect(await screen.findByText("Select Profile")).toBeInTheDocument();
    fireEvent.click(screen.getByRole("button", { name: "profile2" }));
    expect(await screen.findByRole("alert")).toHaveTextContent("History directory not found: /data/steam/333/profile2/saves/history");
    expect(argsOf("save_user_config")).toEqual([{ steamId: "333", profile: "profile2" }]);
    expect(onReady).not.toHaveBeenCalled();
  });

  it("keeps the folder screen through a cancel and a folder without run files, then takes a good folder", async () => {
    const answers: (string | null)[] = [null, "/tmp/empty", null, "/tmp/runs"];
    const { onReady, argsOf } = renderFlow({
      initialize: () => ({ status: "no_steam_ids" }),
      "plugin:dialog|open": () => answers.shift() ?? null,
      save_custom_path: (args) => {
        if (args.path === "/tmp/empty") throw "No .run files found in: /tmp/empty";
        return { steam_id: "", profile: "", custom_history_path: args.path };
      },
    });
    const browse = await screen.findByRole("button", { name: "Browse for .run folder..." });
    expect(screen.getByText("No Steam Installation Found")).toBeInTheDocument();

    const press = async () => {
      fireEvent.click(screen.getByRole("button", { name: "Browse for .run folder..." }));
      await act(async () => {});
    };
    await press();
    expect(screen.queryByTestId("setup-error")).toBeNull();
    expect(browse).toBeInTheDocument();

    await press();
    expect(await screen.findByTestId("setup-error")).toHaveTextContent("No .run files found in: /tmp/empty");
    expect(screen.getByTestId("setup-error")).toHaveClass("text-red-400");

    await press();
    expect(screen.getByTestId("setup-error")).toHaveTextContent("No .run files found in: /tmp/empty");

    await press();
    await waitFor(() => expect(onReady).toHaveBeenCalledWith({ steam_id: "", profile: "", custom_history_path: "/tmp/runs" }));
    expect(screen.queryByTestId("setup-error")).toBeNull();
    expect(argsOf("save_custom_path")).toEqual([{ path: "/tmp/empty" }, { path: "/tmp/runs" }]);
    expect(argsOf("plugin:dialog|open")[0]).toEqual({
      options: { directory: true, multiple: false, title: "Select folder containing .run files" },
    });
  });

  it("shows a rejected initialize on the error screen for good, with no way on", async () => {
    const { onReady } = renderFlow({
      initialize: () => {
        throw "Failed to parse config: expected value at line 1 column 1";
      },
    });
    const alert = await screen.findByRole("alert");
    expect(alert).toHaveTextContent("Initialization Error");
    expect(alert).toHaveTextContent("Failed to parse config: expected value at line 1 column 1");
    expect(screen.queryAllByRole("button")).toHaveLength(0);
    expect(onReady).not.toHaveBeenCalled();
  });
});
