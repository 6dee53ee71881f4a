import { fireEvent, render, screen, within } from "@testing-library/react";
import type { ReactElement } from "react";
import { I18nextProvider } from "react-i18next";
import { beforeAll, describe, expect, it } from "vitest";
import { frameBackend } from "../../app/testBackend";
import { TitleBar } from "../../app/TitleBar";
import { i18n } from "../../i18n";
import { DiagnosticsSection } from "../settings/DiagnosticsSection";

beforeAll(() => i18n.changeLanguage("en"));

describe.each<[string, () => ReactElement]>([
  ["the title bar's bug button", () => <TitleBar />],
  ["the settings page's diagnostics section", () => <DiagnosticsSection />],
])("the bug report dialog from %s", (_name, place) => {
  it("opens on the button and closes through its own close button", async () => {
    frameBackend();
    render(<I18nextProvider i18n={i18n}>{place()}</I18nextProvider>);
    expect(screen.queryByRole("dialog")).toBeNull();

    fireEvent.click(screen.getByRole("button", { name: "Report a bug" }));
    // Its code arrives at the first opening.
    const dialog = await screen.findByRole("dialog", { name: "Report a bug" });
    expect(within(dialog).getByLabelText("Description")).toBeInTheDocument();

    fireEvent.click(within(dialog).getByRole("button", { name: "Close" }));
    expect(screen.queryByRole("dialog")).toBeNull();
  });
});

it("the title bar's bug button shows its tooltip on a mouse rest", async () => {
  frameBackend();
  render(
    <I18nextProvider i18n={i18n}>
      <TitleBar />
    </I18nextProvider>,
  );
  fireEvent.mouseEnter(screen.getByRole("button", { name: "Report a bug" }));
  expect(await screen.findByText("Report a bug", { selector: ":not(button)" })).toBeInTheDocument();
});
