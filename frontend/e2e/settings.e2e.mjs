// First start against the real backend: with nothing in the data folder the backend asks
// for a folder; with one Steam account holding one profile it configures itself and
// writes config.json. Needs ZORV_E2E_APPDATA, the devserver's APPDATA.
import { mkdir, readFile, rm } from "node:fs/promises";
import { join } from "node:path";
import { invoke, expectEqual } from "./backend.mjs";

export const tests = [
  {
    name: "initialize: no account asks for a folder, one account with one profile is configured",
    async run({ url }) {
      const appdata = process.env.ZORV_E2E_APPDATA;
      if (!appdata) throw new Error("ZORV_E2E_APPDATA is not set");
      const game = join(appdata, "SlayTheSpire2");
      const configFile = join(appdata, "zorv", "config.json");
      try {
        expectEqual(await invoke(url, "initialize"), { status: "no_steam_ids" }, "empty data folder");

        await mkdir(join(game, "steam", "76561198000000001", "profile1", "saves", "history"), { recursive: true });
        const ready = await invoke(url, "initialize");
        expectEqual(ready.status, "ready", "one account with one profile");
        expectEqual(ready.config.steam_id, "76561198000000001", "configured Steam id");
        expectEqual(ready.config.profile, "profile1", "configured profile");
        const stored = JSON.parse(await readFile(configFile, "utf8"));
        expectEqual(stored, ready.config, "config.json");
      } finally {
        // Later tests expect a backend with nothing configured.
        await rm(game, { recursive: true, force: true });
        await rm(configFile, { force: true });
      }
    },
  },
];
