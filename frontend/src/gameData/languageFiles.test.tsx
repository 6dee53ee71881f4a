import { act, render } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { i18n } from "../i18n";
import { loadCardDescriptions, loadGameNames, loadPowerNames, toLanguageFileCode } from "./languageFiles";
import { createNamesStore, gameNamesStore, powerNamesStore, useGameNameLoaders } from "./stores";

const START_PAGE = "<!doctype html><html><body><div id=root></div></body></html>";

/** Serves the given files; any other path gets the start page, as the app's own server does. */
function serve(files: Record<string, unknown>, failing: string[] = []) {
  const fetchMock = vi.fn(async (url: string) => {
    if (failing.includes(url)) throw new TypeError("network down");
    if (url in files) return new Response(JSON.stringify(files[url]), { status: 200 });
    return new Response(START_PAGE, { status: 200, headers: { "content-type": "text/html" } });
  });
  vi.stubGlobal("fetch", fetchMock);
  return fetchMock;
}

afterEach(() => {
  vi.unstubAllGlobals();
});

describe("toLanguageFileCode", () => {
  it.each([
    ["en", "eng"],
    ["fr", "fra"],
    ["pt", "ptb"],
    ["pt-BR", "ptb"],
    ["zh-Hans-CN", "zhs"],
    ["xx", "eng"],
    ["", "eng"],
    ["constructor", "eng"],
  ])("%j gives %j", (code, expected) => {
    expect(toLanguageFileCode(code)).toBe(expected);
  });
});

describe("language file loaders", () => {
  it("lays the game names over the beta names and keeps only texts", async () => {
    serve({
      "/gameData/gameNames/fra.json": { "CARD.A": "Carte A", "CARD.BAD": 7 },
      "/gameData/betaExtras/fra.json": { "CARD.A": "Bêta A", "POWER.FLUX": "Flux" },
    });
    expect(await loadGameNames("fr")).toEqual({ "CARD.A": "Carte A", "POWER.FLUX": "Flux" });
  });

  it("gives an empty map for a language without its file, whatever English holds", async () => {
    const fetchMock = serve({ "/gameData/gameNames/eng.json": { "CARD.A": "Card A" }, "/gameData/powerNames/eng.json": { STRENGTH: "Strength" } });
    expect(await loadGameNames("ko")).toEqual({});
    expect(await loadPowerNames("ko")).toEqual({});
    expect(fetchMock.mock.calls.map(([url]) => url)).toContain("/gameData/gameNames/kor.json");
    expect(fetchMock.mock.calls.map(([url]) => url)).not.toContain("/gameData/gameNames/eng.json");
  });

  it("counts a file that fails as empty without dropping its partner", async () => {
    serve({ "/gameData/betaExtras/deu.json": { "CARD.B": "Beta B" } }, ["/gameData/gameNames/deu.json"]);
    expect(await loadGameNames("de")).toEqual({ "CARD.B": "Beta B" });
    serve({ "/gameData/powerNames/eng.json": ["not", "a", "map"] });
    expect(await loadPowerNames("en")).toEqual({});
    serve({});
    expect(await loadCardDescriptions("th")).toEqual({});
  });

  it("keeps card descriptions that carry a text or a template", async () => {
    serve({
      "/gameData/cardDescriptions/jpn.json": {
        "CARD.A": { description: "A", description_raw: "{X}", extra: 1 },
        "CARD.B": { description_raw: "B" },
        "CARD.C": { description: 3 },
        "CARD.D": "flat",
      },
    });
    expect(await loadCardDescriptions("ja")).toEqual({ "CARD.A": { description: "A", description_raw: "{X}" }, "CARD.B": { description_raw: "B" } });
  });
});

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((res, rej) => {
    resolve = res;
    reject = rej;
  });
  return { promise, resolve, reject };
}

describe("language stores", () => {
  it("loads a language once and sets the map with its language", async () => {
    const loader = vi.fn(async (lang: string) => ({ k: lang }));
    const store = createNamesStore(loader);
    expect(store.getState()).toMatchObject({ names: {}, loadedLang: null });
    await store.getState().load("fr");
    await store.getState().load("fr");
    expect(loader).toHaveBeenCalledTimes(1);
    expect(store.getState()).toMatchObject({ names: { k: "fr" }, loadedLang: "fr" });
  });

  it("does not start a second load of the language already loading", async () => {
    const pending = deferred<Record<string, string>>();
    const loader = vi.fn(() => pending.promise);
    const store = createNamesStore(loader);
    const first = store.getState().load("de");
    const second = store.getState().load("de");
    pending.resolve({ k: "de" });
    await Promise.all([first, second]);
    expect(loader).toHaveBeenCalledTimes(1);
    expect(store.getState().loadedLang).toBe("de");
  });

  it("drops an answer for a language the user already left", async () => {
    const answers: Record<string, ReturnType<typeof deferred<Record<string, string>>>> = { fr: deferred(), de: deferred() };
    const store = createNamesStore((lang) => answers[lang]!.promise);
    const fr = store.getState().load("fr");
    const de = store.getState().load("de");
    answers.de!.resolve({ k: "de" });
    await de;
    answers.fr!.resolve({ k: "fr" });
    await fr;
    expect(store.getState()).toMatchObject({ names: { k: "de" }, loadedLang: "de" });
  });

  it("keeps showing the loaded language when the user returns to it during another load", async () => {
    const slow = deferred<Record<string, string>>();
    const store = createNamesStore(async (lang) => (lang === "it" ? slow.promise : { k: lang }));
    await store.getState().load("en");
    const italian = store.getState().load("it");
    await store.getState().load("en");
    slow.resolve({ k: "it" });
    await italian;
    expect(store.getState()).toMatchObject({ names: { k: "en" }, loadedLang: "en" });
  });

  it("keeps its previous state when a load fails", async () => {
    const store = createNamesStore(async (lang) => {
      if (lang === "pl") throw new Error("broken");
      return { k: lang };
    });
    await store.getState().load("en");
    await expect(store.getState().load("pl")).resolves.toBeUndefined();
    expect(store.getState()).toMatchObject({ names: { k: "en" }, loadedLang: "en" });
  });
});

describe("useGameNameLoaders", () => {
  beforeEach(async () => {
    await i18n.changeLanguage("en");
    gameNamesStore.setState({ names: {}, loadedLang: null });
    powerNamesStore.setState({ names: {}, loadedLang: null });
  });

  afterEach(async () => {
    await i18n.changeLanguage("en");
  });

  it("loads both name sets for the interface language and again when it changes", async () => {
    const fetchMock = serve({
      "/gameData/gameNames/eng.json": { "RELIC.A": "Anchor" },
      "/gameData/gameNames/fra.json": { "RELIC.A": "Ancre" },
      "/gameData/powerNames/fra.json": { STRENGTH: "Force" },
    });
    function Probe() {
      useGameNameLoaders();
      return null;
    }
    render(
      <I18nextProvider i18n={i18n}>
        <Probe />
      </I18nextProvider>,
    );
    await vi.waitFor(() => expect(gameNamesStore.getState().names).toEqual({ "RELIC.A": "Anchor" }));
    expect(powerNamesStore.getState().loadedLang).toBe("en");

    await act(() => i18n.changeLanguage("fr"));
    await vi.waitFor(() => expect(gameNamesStore.getState()).toMatchObject({ names: { "RELIC.A": "Ancre" }, loadedLang: "fr" }));
    await vi.waitFor(() => expect(powerNamesStore.getState().names).toEqual({ STRENGTH: "Force" }));

    const calls = fetchMock.mock.calls.length;
    await act(() => i18n.changeLanguage("fr"));
    expect(fetchMock.mock.calls.length).toBe(calls);
  });
});
