import { act, fireEvent, render, screen, within } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { MemoryRouter } from "react-router";
import { afterEach, describe, expect, it } from "vitest";
import { App } from "../../app/App";
import { resetPlatformCache } from "../../app/hooks";
import { navigationHistoryStore } from "../../app/navigation/navigationHistoryStore";
import { resetStorageBackupForTests, writePendingBackup } from "../../app/storageBackup";
import { frameBackend } from "../../app/testBackend";
import { SUPPORTED_LANGUAGES, i18n } from "../../i18n";
import { LOCALES } from "../../i18n/locales";
import { splitMarked } from "./markedText";
import { PrivacyPage, SUPERVISORY_AUTHORITY_URL } from "./PrivacyPage";

const english = LOCALES.en!.extra.privacy!;
const MARKED_KEYS = ["purpose_auth", "purpose_profile", "purpose_runs", "purpose_stats", "purpose_updates", "cnil_body"];

/** What a marked text reads like once its markers are rendered away. */
const shown = (text: string) => splitMarked(text).map((p) => p.text).join("");

/** Matches the innermost element whose whole text is `text`, marked spans included. */
const innermostWithText = (text: string) => (_: string, el: Element | null) =>
  el?.textContent === text && [...el.children].every((child) => child.textContent !== text);

function renderPage() {
  return render(
    <I18nextProvider i18n={i18n}>
      <MemoryRouter>
        <PrivacyPage />
      </MemoryRouter>
    </I18nextProvider>,
  );
}

describe("PrivacyPage", () => {
  afterEach(async () => {
    await i18n.changeLanguage("en");
  });

  it("shows every text of the policy once, in English, with no marker left", async () => {
    await i18n.changeLanguage("en");
    renderPage();
    const page = screen.getByTestId("privacy-page");
    expect(Object.keys(english)).toHaveLength(48);
    for (const [key, text] of Object.entries(english)) {
      const filled = shown(text).replace("{{date}}", "March 24, 2026");
      expect(within(page).getAllByText(innermostWithText(filled)), key).toHaveLength(1);
    }
    expect(page.textContent).not.toMatch(/<\/?0>/);
    expect(screen.getAllByRole("heading", { level: 2 }).map((h) => h.textContent)).toEqual(
      ["controller", "data_collected", "purposes", "recipients", "transfers", "retention", "rights", "cookies", "cnil", "changes"].map((s) => english[`${s}_title`]),
    );
  });

  it("sets each purpose's legal basis apart from its wording", async () => {
    await i18n.changeLanguage("en");
    renderPage();
    const item = screen.getByText(splitMarked(english.purpose_stats!)[0]!.text.trim(), { exact: false });
    const basis = within(item).getByText("(legitimate interest)");
    expect(basis.tagName).toBe("SPAN");
    expect(basis).toHaveClass("text-gray-500");
    expect(item.tagName).toBe("LI");
  });

  it("links the supervisory authority in a new window without handing it the opener", async () => {
    await i18n.changeLanguage("en");
    renderPage();
    const link = screen.getByRole("link", { name: "www.cnil.fr" });
    expect(link).toHaveAttribute("href", SUPERVISORY_AUTHORITY_URL);
    expect(SUPERVISORY_AUTHORITY_URL).toBe("https://www.cnil.fr");
    expect(link).toHaveAttribute("target", "_blank");
    expect(link).toHaveAttribute("rel", "noopener noreferrer");
    expect(screen.getAllByRole("link")).toHaveLength(1);
  });

  it("follows the interface language", async () => {
    await i18n.changeLanguage("en");
    renderPage();
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("Privacy Policy");
    await act(async () => {
      await i18n.changeLanguage("de");
    });
    expect(screen.getByRole("heading", { level: 1 })).toHaveTextContent("Datenschutzerklärung");
    expect(screen.getAllByText("(berechtigtes Interesse)", { selector: "span" })).toHaveLength(2);
    expect(screen.queryByText("Privacy Policy")).toBeNull();
    expect(screen.getByText("Zuletzt aktualisiert: 24. März 2026")).toBeInTheDocument();
    // Thai counts its years as its run dates do.
    await act(async () => {
      await i18n.changeLanguage("th");
    });
    expect(screen.getByText("อัปเดตล่าสุด: 24 มีนาคม 2569")).toBeInTheDocument();
  });
});

describe("the policy's language data", () => {
  it.each(SUPPORTED_LANGUAGES)("%s has all texts, marks the same six once each and leaves the policy's date to the date formatter", (code) => {
    const texts = LOCALES[code]!.extra.privacy!;
    expect(Object.keys(texts).sort()).toEqual(Object.keys(english).sort());
    for (const [key, text] of Object.entries(texts)) {
      const marks = splitMarked(text).filter((p) => p.marked);
      expect(marks.length, key).toBe(MARKED_KEYS.includes(key) ? 1 : 0);
      expect(shown(text), key).not.toMatch(/<\/?0>/);
    }
    expect(splitMarked(texts.cnil_body!).find((p) => p.marked)?.text).toBe("www.cnil.fr");
    expect(texts.last_updated).toContain("{{date}}");
    expect(texts.last_updated).not.toMatch(/\d/);
    if (code !== "en") expect(texts.title).not.toBe(english.title);
  });
});

describe("reaching the page", () => {
  afterEach(() => {
    resetStorageBackupForTests();
    window.location.hash = "#/";
  });

  it("opens inside the frame from the settings page's privacy button and asks the backend for nothing", async () => {
    localStorage.clear();
    resetPlatformCache();
    navigationHistoryStore.setState({ stack: ["/settings"], cursor: 0 });
    window.location.hash = "#/settings";
    await i18n.changeLanguage("en");
    const fake = frameBackend({ get_run_directory_info: () => ({ path: "/data/history", file_count: 3 }) });
    render(
      <I18nextProvider i18n={i18n}>
        <App />
      </I18nextProvider>,
    );
    const button = await screen.findByRole("button", { name: "Privacy policy" });
    // The frame's own stored values reach the backup a moment after they change: written
    // now, they are not taken for the page's asking.
    await act(async () => {
      await writePendingBackup();
    });
    const callsBefore = fake.calls.length;

    fireEvent.click(button);

    expect(await screen.findByRole("heading", { level: 1, name: "Privacy Policy" })).toBeInTheDocument();
    expect(window.location.hash).toBe("#/privacy");
    expect(screen.getByTestId("sidebar")).toBeInTheDocument();
    expect(screen.queryByTestId("page-placeholder")).toBeNull();
    await act(async () => {});
    expect(fake.calls.slice(callsBefore).map((c) => c.cmd)).toEqual([]);
  });
});
