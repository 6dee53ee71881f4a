// The achievements page in the real frontend with a slow service stand-in: the titles
// judged from the local runs show while the service has not answered; Iron Will and the
// community's rates join when it does. Needs ZORV_E2E_APPDATA.
import { writeFile } from "node:fs/promises";
import { join } from "node:path";
import { runFile } from "./runFile.mjs";
import { signIn, TIMEOUT, withServiceApp } from "./serviceFixture.mjs";

const EMAIL = "title.player@example.com";
const HANDLE = "TitlePlayer";
const PASSWORD = "correct horse";
const RUN = 1741000000; // a won run of 15 minutes: it earns Speed Demon


function seedPlayer(standIn) {
  const id = standIn.addUser({ email: EMAIL, password: PASSWORD });
  standIn.tables.profiles.push({ id, handle: HANDLE, upload_mode: "private", onboarding_completed: true, created_at: new Date().toISOString() });
  standIn.titleStats.players = { [HANDLE.toLowerCase()]: { has_iron_will_win: true } };
  standIn.titleStats.global = { total_players: 4, speed_demon: 1 };
}

async function expectText(locator, expected, what) {
  await locator.filter({ hasText: expected }).waitFor({ timeout: TIMEOUT }).catch(async () => {
    throw new Error(`${what}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(await locator.textContent().catch(() => null))}`);
  });
}

export const tests = [
  {
    name: "the titles judged from the local runs show while the service is slow; Iron Will and the rates join when it answers",
    async run({ page, url }) {
      await withServiceApp({ page, url }, { history: (dir) => writeFile(join(dir, `${RUN}.run`), runFile(RUN, { acts: ["ACT.OVERGROWTH"], ascension: 0, seed: "E2ETITLES" })), seed: seedPlayer }, async ({ standIn, at }) => {
        const player = standIn.holdRequests((r) => r.path === "/rest/v1/rpc/get_player_title_stats");
        const global = standIn.holdRequests((r) => r.path === "/rest/v1/rpc/get_title_global_stats");
        let earnedLocally = 0;
        try {
          await signIn(page, at, { email: EMAIL, password: PASSWORD, handle: HANDLE });

          await page.goto(at("/achievements"));
          await Promise.all([player.held, global.held]);
          await page.locator('[data-testid="achievement-speed_demon"][data-earned="true"]').waitFor({ timeout: TIMEOUT });
          await page.locator('[data-testid="achievement-iron_will"][data-earned="false"]').waitFor({ timeout: TIMEOUT });
          earnedLocally = await page.locator('[data-earned="true"]').count();
          await expectText(page.getByTestId("achievements-unlocked"), `${earnedLocally} / 26 unlocked`, "the unlocked line before the service answered");
        } finally {
          player.release();
          global.release();
        }
        await page.locator('[data-testid="achievement-iron_will"][data-earned="true"]').waitFor({ timeout: TIMEOUT });
        await expectText(page.getByTestId("achievements-unlocked"), `${earnedLocally + 1} / 26 unlocked`, "the unlocked line with Iron Will");
        await expectText(page.getByTestId("achievement-speed_demon").getByTestId("achievement-community"), "25%1 player", "Speed Demon's community rate");
      });
    },
  },
];
