import { fireEvent, render, screen, waitFor } from "@testing-library/react";
import { beforeEach, describe, expect, it, vi } from "vitest";
import { createFakeTransport, setTransport } from "../ipc";
import { ErrorBoundary } from "./ErrorBoundary";
import { createLogger, getLogs, reloadLogsFromStorage } from "./logStore";

function Thrower(): never {
  throw new Error("render failed");
}

function renderBroken(handlers: Parameters<typeof createFakeTransport>[0] = {}) {
  const fake = createFakeTransport(handlers);
  setTransport(fake);
  const reload = vi.fn();
  render(
    <ErrorBoundary reload={reload}>
      <Thrower />
    </ErrorBoundary>,
  );
  return { fake, reload };
}

describe("ErrorBoundary", () => {
  beforeEach(() => {
    localStorage.clear();
    reloadLogsFromStorage();
    vi.spyOn(console, "error").mockImplementation(() => {});
  });

  it("shows the English screen without a translation function and logs the error under its prefix", () => {
    renderBroken();
    expect(screen.getByRole("alert")).toHaveTextContent("Something went wrong");
    expect(screen.getByText("render failed")).toBeInTheDocument();
    const entry = getLogs().find((e) => e.prefix === "ErrorBoundary");
    expect(entry?.level).toBe("ERROR");
    expect(entry?.message).toMatch(/^render failed Error: render failed/);
  });

  it("with an empty log says so and opens no dialog", async () => {
    const { fake } = renderBroken();
    localStorage.clear();
    reloadLogsFromStorage();
    fireEvent.click(screen.getByRole("button", { name: "Export logs" }));
    expect(await screen.findByText("No logs to export")).toBeInTheDocument();
    expect(fake.calls).toEqual([]);
  });

  const failingWrite = (): never => {
    throw "disk full";
  };
  it.each<[string, () => string | null, () => null, string | null, number]>([
    ["a chosen path", () => "/tmp/x.txt", () => null, "Logs exported successfully", 1],
    ["a failing write", () => "/tmp/x.txt", failingWrite, "Failed to export logs", 1],
    ["a cancelled dialog", () => null, () => null, null, 0],
  ])("exports the log after %s", async (_name, save, write, status, writes) => {
    const { fake } = renderBroken({ "plugin:dialog|save": save, write_export_file: write });
    createLogger("Global").error("earlier");
    fireEvent.click(screen.getByRole("button", { name: "Export logs" }));
    await waitFor(() => expect(fake.calls.length).toBe(1 + writes));
    const dialog = fake.calls[0]!;
    expect(dialog.cmd).toBe("plugin:dialog|save");
    expect(dialog.args).toEqual({
      options: { defaultPath: expect.stringMatching(/^zorv-logs-\d{4}-\d\d-\d\d\.txt$/), filters: [{ name: "Text", extensions: ["txt"] }] },
    });
    if (writes) expect(String(fake.calls[1]?.args.content)).toContain("ERROR [Global] earlier");
    if (status) expect(await screen.findByText(status)).toBeInTheDocument();
    else expect(screen.queryByText(/Logs exported|Failed to export|No logs/)).toBeNull();
  });

  it("reloads on restart", () => {
    const { reload } = renderBroken();
    fireEvent.click(screen.getByRole("button", { name: "Restart" }));
    expect(reload).toHaveBeenCalledTimes(1);
  });
});
