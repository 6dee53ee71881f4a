import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { I18nextProvider } from "react-i18next";
import { afterAll, afterEach, beforeAll, beforeEach, describe, expect, it, vi } from "vitest";
import { createLogger, formatLogsForExport } from "../../app/logStore";
import { i18n } from "../../i18n";
import { createFakeTransport, setTransport } from "../../ipc";
import { AuthProvider, type ServiceClient } from "../cloud";
import {
  addUserWithProfile,
  disposeClients,
  newClient,
  signIn,
  startServiceStandIn,
  type ServiceStandIn,
} from "../cloud/cloudTestSupport";
import { MAX_SCREENSHOT_BYTES } from "./bugReport";
import { BugReportDialog } from "./BugReportDialog";

const SUCCESS = "Thank you! Your report has been sent.";
const FAILED = "Failed to send report. Please try again later.";
const LIMITED = "You've reached the limit of 3 reports per hour.";

// jsdom's Blob cannot be streamed, and Node's fetch streams the file parts of a form.
function streamableBlobs() {
  Object.defineProperty(Blob.prototype, "stream", {
    configurable: true,
    value(this: Blob) {
      return new ReadableStream({
        start: async (controller) => {
          controller.enqueue(new Uint8Array(await this.arrayBuffer()));
          controller.close();
        },
      });
    },
  });
}

// jsdom has no object URLs; these hand out distinct addresses and record releases.
const revoked: string[] = [];
function objectUrls() {
  let n = 0;
  URL.createObjectURL = () => `blob:thumb-${++n}`;
  URL.revokeObjectURL = (url: string) => void revoked.push(url);
}

let standIn: ServiceStandIn;
beforeAll(async () => {
  standIn = await startServiceStandIn();
  streamableBlobs();
  await i18n.changeLanguage("en");
});
afterAll(() => standIn.close());
beforeEach(() => {
  localStorage.clear();
  standIn.bugReports.length = 0;
  standIn.requests.length = 0;
  standIn.answerBugReports(200, { success: true });
  revoked.length = 0;
  objectUrls();
  setTransport(createFakeTransport({ "plugin:app|version": () => "0.72.3" }));
  vi.spyOn(console, "error").mockImplementation(() => {});
  vi.spyOn(console, "warn").mockImplementation(() => {});
});
afterEach(() => disposeClients());

function renderDialog(client: ServiceClient | null) {
  const onClose = vi.fn();
  const ui = (open: boolean) => (
    <I18nextProvider i18n={i18n}>
      <AuthProvider client={client}>
        <BugReportDialog open={open} onClose={onClose} />
      </AuthProvider>
    </I18nextProvider>
  );
  const view = render(ui(true));
  return { onClose, setOpen: (open: boolean) => view.rerender(ui(open)) };
}

const sendButton = () => screen.getByRole("button", { name: /^(Send report|Sending\.\.\.)$/ });
const describeBug = (text: string) => fireEvent.change(screen.getByLabelText("Description"), { target: { value: text } });
const attach = (...files: File[]) => fireEvent.change(screen.getByTestId("screenshot-chooser"), { target: { files } });
const png = (name: string, bytes: number[]) => new File([new Uint8Array(bytes)], name, { type: "image/png" });
const sized = (name: string, size: number) => Object.defineProperty(png(name, [0]), "size", { value: size });
const thumbnails = () => [...screen.getByRole("dialog").querySelectorAll("img")];

describe("BugReportDialog against the service", () => {
  it("sends the kind, the untrimmed description, the context, the log and the screenshots, then thanks the user", async () => {
    const userId = addUserWithProfile(standIn, "sender@example.com", { handle: "ironclad" });
    const client = await signIn(standIn, "sender@example.com");
    createLogger("Global").error("map screen froze");
    const { onClose } = renderDialog(client);

    const context = screen.getByTestId("bug-report-context");
    await waitFor(() => expect(context).toHaveTextContent("Version: 0.72.3Language: enUser: ironclad"));
    expect(screen.getByRole("combobox")).toHaveValue("other");
    fireEvent.change(screen.getByRole("combobox"), { target: { value: "crash" } });
    describeBug("  It froze on the map.  ");
    const a = png("a.png", [137, 80, 78, 71]);
    attach(a);
    attach(png("b.png", [1]), a);
    expect(thumbnails().map((img) => img.getAttribute("src"))).toEqual(["blob:thumb-1", "blob:thumb-2", "blob:thumb-3"]);
    fireEvent.click(screen.getByRole("button", { name: "b.png" }));
    expect(revoked).toEqual(["blob:thumb-2"]);

    fireEvent.click(sendButton());
    expect(await screen.findByText(SUCCESS)).toBeInTheDocument();
    expect(screen.queryByLabelText("Description")).toBeNull();

    expect(standIn.bugReports).toHaveLength(1);
    const report = standIn.bugReports[0]!;
    expect(report).toMatchObject({
      userId,
      type: "crash",
      description: "  It froze on the map.  ",
      context: { appVersion: "0.72.3", os: navigator.userAgent, language: "en", handle: "ironclad" },
      logs: formatLogsForExport(),
    });
    expect(report.logs).toContain("[Global] map screen froze");
    expect(report.screenshots.map((s) => [s.name, s.type, [...s.bytes]])).toEqual([
      ["a.png", "image/png", [137, 80, 78, 71]],
      ["a.png", "image/png", [137, 80, 78, 71]],
    ]);

    const closeButtons = screen.getAllByRole("button", { name: "Close" });
    fireEvent.click(closeButtons[closeButtons.length - 1]!);
    expect(onClose).toHaveBeenCalledTimes(1);
  });

  it("sends a signed-out report without a log, an unknown version and an empty handle", async () => {
    setTransport(createFakeTransport({ "plugin:app|version": () => Promise.reject("no such command") }));
    renderDialog(newClient(standIn));
    expect(screen.getByTestId("bug-report-context")).toHaveTextContent("Version: ?Language: enUser: ?");

    describeBug(" \n  ");
    expect(sendButton()).toBeDisabled();
    describeBug("Wrong totals");
    fireEvent.click(screen.getByLabelText("Include diagnostic logs"));
    fireEvent.click(sendButton());
    await screen.findByText(SUCCESS);

    expect(standIn.bugReports).toHaveLength(1);
    const report = standIn.bugReports[0];
    expect(report).toMatchObject({ userId: null, type: "other", context: { appVersion: "", handle: "" }, screenshots: [] });
    expect(report).not.toHaveProperty("logs");
  });

  it("lets a failed report be sent again", async () => {
    standIn.answerBugReports(500, { error: "storage down" });
    renderDialog(newClient(standIn));
    describeBug("Upload stuck");
    fireEvent.click(sendButton());
    expect(await screen.findByRole("alert")).toHaveTextContent(FAILED);
    expect(sendButton()).toBeEnabled();

    standIn.answerBugReports(200, { success: true });
    fireEvent.click(sendButton());
    await screen.findByText(SUCCESS);
    expect(standIn.bugReports).toHaveLength(2);
  });

  // A local time, so the expected clock reads the same in any time zone.
  const AT = new Date(2026, 2, 24, 22, 15, 30).getTime();
  it.each<[string, unknown, string]>([
    ["an ISO time", { retry_after: new Date(AT).toISOString() }, " (Retry after 10:15 PM)"],
    ["milliseconds", { retry_after: AT }, " (Retry after 10:15 PM)"],
    ["no time", { error: "too many" }, ""],
    ["a body that is not JSON", "Too Many Requests", ""],
  ])("a refusal for too many reports naming %s blocks sending until the dialog opens again", async (_name, body, when) => {
    standIn.answerBugReports(429, body);
    const { setOpen } = renderDialog(newClient(standIn));
    describeBug("Crash on start");
    fireEvent.click(sendButton());
    await waitFor(() => expect(screen.getByRole("alert").textContent).toBe(LIMITED + when));
    expect(sendButton()).toBeDisabled();
    describeBug("Crash on start, again");
    expect(sendButton()).toBeDisabled();

    setOpen(false);
    setOpen(true);
    expect(screen.queryByRole("alert")).toBeNull();
    expect(screen.getByLabelText("Description")).toHaveValue("");
    describeBug("Crash on start");
    expect(sendButton()).toBeEnabled();
  });

  it.each([
    ["de", " (Erneut versuchen ab 22:15)"],
    ["ja", " 再試行可能時刻：22:15"],
  ])("names the time to retry in the interface language (%s), not the browser's", async (code, when) => {
    await i18n.changeLanguage(code);
    try {
      standIn.answerBugReports(429, { retry_after: AT });
      renderDialog(newClient(standIn));
      fireEvent.change(screen.getByLabelText(i18n.t("bug_report.description_label")), { target: { value: "Absturz beim Start" } });
      fireEvent.click(screen.getByRole("button", { name: i18n.t("bug_report.submit") }));
      await waitFor(() => expect(screen.getByRole("alert").textContent).toBe(`${i18n.t("bug_report.rate_limited")}${when}`));
    } finally {
      await i18n.changeLanguage("en");
    }
  });

  it.each([
    ["ja", ["バージョン：0.72.3", "言語：ja", "ユーザー：?"]],
    ["zh", ["版本：0.72.3", "语言：zh", "用户：?"]],
    ["fr", ["Version : 0.72.3", "Langue : fr", "Utilisateur : ?"]],
  ])("%s writes the context's labels with its own colon", async (code, lines) => {
    await i18n.changeLanguage(code);
    try {
      renderDialog(null);
      const context = screen.getByTestId("bug-report-context");
      await waitFor(() => expect([...context.children].map((line) => line.textContent)).toEqual(lines));
    } finally {
      await i18n.changeLanguage("en");
    }
  });

  it("caps the screenshots' total size, not each one", () => {
    renderDialog(newClient(standIn));
    describeBug("Chart overlaps");
    attach(sized("left.png", MAX_SCREENSHOT_BYTES / 2), sized("right.png", MAX_SCREENSHOT_BYTES / 2));
    expect(screen.queryByText("Total file size exceeds 25 MB.")).toBeNull();
    expect(sendButton()).toBeEnabled();

    attach(sized("extra.png", 1));
    expect(screen.getByText("Total file size exceeds 25 MB.")).toBeInTheDocument();
    expect(sendButton()).toBeDisabled();

    fireEvent.click(screen.getByRole("button", { name: "extra.png" }));
    expect(screen.queryByText("Total file size exceeds 25 MB.")).toBeNull();
    expect(sendButton()).toBeEnabled();
  });

  it("finishes a report closed while sending, and a new opening starts afresh", async () => {
    const { setOpen } = renderDialog(newClient(standIn));
    describeBug("Closed too soon");
    attach(png("c.png", [7]));
    expect(thumbnails()).toHaveLength(1);
    fireEvent.click(sendButton());
    expect(sendButton()).toHaveTextContent("Sending...");
    setOpen(false);
    expect(screen.queryByRole("dialog")).toBeNull();
    expect(revoked).toEqual([]);

    await waitFor(() => expect(standIn.bugReports).toHaveLength(1));
    await act(() => new Promise((r) => setTimeout(r, 50)));
    setOpen(true);
    expect(revoked).toEqual(["blob:thumb-1"]);
    expect(screen.queryByText(SUCCESS)).toBeNull();
    expect(screen.getByLabelText("Description")).toHaveValue("");
    expect(thumbnails()).toHaveLength(0);
    expect(screen.getByLabelText("Include diagnostic logs")).toBeChecked();
  });
});

describe("BugReportDialog without a service", () => {
  it("says reports cannot be sent and never tries", () => {
    renderDialog(null);
    expect(screen.getByText("Bug reports cannot be sent: this build is not connected to the online service.")).toBeInTheDocument();
    describeBug("Anything");
    expect(sendButton()).toBeDisabled();
    fireEvent.click(sendButton());
    expect(standIn.requests).toEqual([]);
  });
});
