// The frontend against the real backend: the page loads from the devserver,
// reaches the backend through the HTTP transport and shows its answers.
export const tests = [
  {
    name: "the page loads and shows the backend's platform",
    async run({ page, url }) {
      const response = await page.goto(url, { waitUntil: "load" });
      if (!response?.ok()) throw new Error(`loading ${url} answered HTTP ${response?.status()}`);
      const title = await page.title();
      if (title !== "Zorv - Slay the Spire 2 Analytics") throw new Error(`unexpected title "${title}"`);
      try {
        await page.getByTestId("platform").filter({ hasText: /^windows$/ }).waitFor({ timeout: 15_000 });
      } catch (err) {
        const shown = await page.getByRole("alert").allTextContents();
        throw new Error(`the platform never showed "windows"${shown.length ? `; the page shows: ${shown.join(" | ")}` : ""}`, {
          cause: err,
        });
      }
      const environment = (await page.getByTestId("environment").textContent())?.trim();
      if (environment !== "portable" && environment !== "installed") {
        throw new Error(`environment shows "${environment}", expected "portable" or "installed"`);
      }
      if ((await page.getByRole("alert").count()) > 0) {
        throw new Error(`the page shows an error: ${await page.getByRole("alert").first().textContent()}`);
      }
    },
  },
];
