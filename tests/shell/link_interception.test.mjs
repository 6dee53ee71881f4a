// The opener's page script (src/platform/gtk/link_interception.js), run as WebKit runs
// it: a plain script in a page whose window has the bridge. Clicks are fed to the
// listener it installs; what reaches the bridge is what the opener would open.
import { test } from "node:test";
import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { runInNewContext } from "node:vm";

const SCRIPT = readFileSync(new URL("../../src/platform/gtk/link_interception.js", import.meta.url), "utf8");

function loadPage({ bridge = true } = {}) {
  const listeners = [];
  const posted = [];
  const window = {
    addEventListener: (type, fn, options) => listeners.push({ type, fn, options }),
    webkit: bridge
      ? { messageHandlers: { zorv: { postMessage: (m) => (posted.push(JSON.parse(m)), Promise.resolve('{"ok":true,"value":null}')) } } }
      : undefined,
  };
  runInNewContext(SCRIPT, { window, URL, Promise, JSON, console });
  return { window, listeners, posted };
}

function link(href, target = "") {
  return { nodeName: "A", href, target };
}

// A click as the page delivers it after its own handlers ran.
function click(path, keys = {}) {
  return {
    button: 0, altKey: false, metaKey: false, ctrlKey: false, shiftKey: false, defaultPrevented: false,
    ...keys,
    composedPath: () => path,
    preventDefault() { this.defaultPrevented = true; },
  };
}

function dispatch(page, event) {
  for (const { type, fn } of page.listeners) if (type === "click") fn(event);
  return event;
}

test("clicks that leave the window and clicks the web view keeps", () => {
  const span = { nodeName: "SPAN" };
  const cases = [
    // [what, event, opened address or null]
    ["_blank https link", click([link("https://example.com/a#b", "_blank")]), "https://example.com/a#b"],
    ["_BLANK in capitals", click([link("http://x.example/", "_BLANK")]), "http://x.example/"],
    ["click on a child of the link", click([span, link("https://example.com/", "_blank")]), "https://example.com/"],
    ["same-window link with Ctrl", click([link("mailto:a@b.example")], { ctrlKey: true }), "mailto:a@b.example"],
    ["same-window link with Shift", click([link("tel:+1234")], { shiftKey: true }), "tel:+1234"],
    ["area element", click([{ nodeName: "AREA", href: "https://map.example/", target: "_blank" }]), "https://map.example/"],
    ["same-window link, no modifier", click([link("https://example.com/")]), null],
    ["_blank with Alt", click([link("https://example.com/", "_blank")], { altKey: true }), null],
    ["_blank with Meta", click([link("https://example.com/", "_blank")], { metaKey: true }), null],
    ["middle button", click([link("https://example.com/", "_blank")], { button: 1 }), null],
    ["cancelled by the page", click([link("https://example.com/", "_blank")], { defaultPrevented: true }), null],
    ["file address", click([link("file:///etc/passwd", "_blank")]), null],
    ["our own page", click([link("zorv://localhost/#/runs", "_blank")]), null],
    ["javascript address", click([link("javascript:void(0)")], { ctrlKey: true }), null],
    ["link without address", click([link("", "_blank")]), null],
    ["no link on the path", click([span]), null],
    ["a named frame target", click([link("https://example.com/", "help")]), null],
  ];
  for (const [what, event, address] of cases) {
    const page = loadPage();
    const cancelledBefore = event.defaultPrevented;
    dispatch(page, event);
    if (address === null) {
      assert.deepEqual(page.posted, [], what);
      assert.equal(event.defaultPrevented, cancelledBefore, what);
    } else {
      assert.deepEqual(page.posted, [{ cmd: "plugin:opener|open_url", args: { url: address } }], what);
      assert.equal(event.defaultPrevented, true, what);
    }
  }
});

test("nearest link wins when links nest", () => {
  const page = loadPage();
  dispatch(page, click([link("https://inner.example/"), link("https://outer.example/", "_blank")]));
  assert.deepEqual(page.posted, []);
});

test("without the bridge the click stays with the web view", () => {
  const page = loadPage({ bridge: false });
  const event = dispatch(page, click([link("https://example.com/", "_blank")]));
  assert.equal(event.defaultPrevented, false);
});

test("installs one listener per page, in the bubble phase of the window", () => {
  const page = loadPage();
  runInNewContext(SCRIPT, { window: page.window, URL, Promise, JSON, console });
  const clicks = page.listeners.filter((l) => l.type === "click");
  assert.equal(clicks.length, 1);
  const capture = typeof clicks[0].options === "object" ? clicks[0].options.capture : clicks[0].options;
  assert.ok(!capture, "a capturing listener would run before the page could cancel the click");
});
