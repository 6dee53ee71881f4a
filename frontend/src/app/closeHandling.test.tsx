import { act, fireEvent, render, screen, waitFor } from "@testing-library/react";
import { describe, expect, it, vi } from "vitest";
import { createFakeTransport, setTransport } from "../ipc";
import { CloseDialog } from "./CloseDialog";
import { handleCloseRequest } from "./closeHandling";
import { resetPlatformCache } from "./hooks";
import "../i18n";

function backend(behavior: unknown, failing: string[] = [], platform: string | Promise<string> = "windows") {
  resetPlatformCache();
  const answer = (cmd: string, value: unknown) => () => {
    if (failing.includes(cmd)) throw `${cmd} failed`;
    return value;
  };
  const fake = createFakeTransport({
    get_platform: () => platform,
    ack_close_request: answer("ack_close_request", null),
    force_quit: answer("force_quit", null),
    get_close_behavior: answer("get_close_behavior", behavior),
    set_close_behavior: answer("set_close_behavior", null),
    "plugin:window|hide": answer("plugin:window|hide", null),
  });
  setTransport(fake);
  return fake;
}

describe("close request handling", () => {
  it.each([
    ["on another platform", "linux", "minimize", [], "quit", ["ack_close_request", "force_quit"]],
    ["stored minimize", "windows", "minimize", [], "hidden", ["ack_close_request", "get_close_behavior", "plugin:window|hide"]],
    ["stored quit", "windows", "quit", [], "quit", ["ack_close_request", "get_close_behavior", "force_quit"]],
    ["no stored choice", "windows", null, [], "dialog", ["ack_close_request", "get_close_behavior"]],
    ["an unknown stored choice", "windows", "later", [], "dialog", ["ack_close_request", "get_close_behavior"]],
    ["a failing behaviour query", "windows", "quit", ["get_close_behavior"], "dialog", ["ack_close_request", "get_close_behavior"]],
    ["a failing hide", "windows", "minimize", ["plugin:window|hide"], "dialog", ["ack_close_request", "get_close_behavior", "plugin:window|hide"]],
    ["a failing acknowledgement", "windows", "quit", ["ack_close_request"], "dialog", ["ack_close_request"]],
  ])("%s", async (_name, platform, behavior, failing, outcome, calls) => {
    const fake = backend(behavior, failing, platform);
    expect(await handleCloseRequest()).toBe(outcome);
    expect(fake.calls.map((c) => c.cmd).filter((c) => c !== "get_platform")).toEqual(calls);
  });

  it("waits for a platform answer that is still on its way instead of quitting", async () => {
    let answer: (p: string) => void = () => {};
    const fake = backend(null, [], new Promise<string>((resolve) => (answer = resolve)));
    const outcome = handleCloseRequest();
    setTimeout(() => answer("windows"), 20);
    expect(await outcome).toBe("dialog");
    expect(fake.calls.map((c) => c.cmd)).not.toContain("force_quit");
  });

  it("hides the window with the label of the main window", async () => {
    const fake = backend("minimize");
    await handleCloseRequest();
    expect(fake.calls.at(-1)).toEqual({ cmd: "plugin:window|hide", args: { label: "main" } });
  });
});

describe("CloseDialog", () => {
  it.each([
    ["minimize without remembering", "Minimize to tray", false, ["plugin:window|hide"], true],
    ["minimize, remembered", "Minimize to tray", true, ["set_close_behavior:minimize", "plugin:window|hide"], true],
    ["quit without remembering", "Quit", false, ["force_quit"], false],
    ["quit, remembered", "Quit", true, ["set_close_behavior:quit", "force_quit"], false],
  ])("%s", async (_name, button, remember, calls, closed) => {
    const fake = backend(null);
    const onClose = vi.fn();
    render(<CloseDialog onClose={onClose} />);
    expect(screen.getByRole("dialog")).toHaveTextContent("Close Zorv?");
    expect(screen.getByRole("checkbox", { name: "Remember my choice" })).not.toBeChecked();
    if (remember) fireEvent.click(screen.getByRole("checkbox"));
    fireEvent.click(screen.getByRole("button", { name: button }));
    await waitFor(() => expect(fake.calls.length).toBe(calls.length));
    await act(async () => {});
    expect(fake.calls.map((c) => (c.cmd === "set_close_behavior" ? `${c.cmd}:${String(c.args.behavior)}` : c.cmd))).toEqual(calls);
    expect(onClose).toHaveBeenCalledTimes(closed ? 1 : 0);
  });
});
