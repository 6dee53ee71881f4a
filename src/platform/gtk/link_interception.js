// Placed in the top frame of window "main" at document start. Links meant for a browser
// leave the window: a primary-button click that the page did not cancel, made without
// Alt or Meta, on a link that opens a new window (target "_blank") or is clicked with
// Ctrl or Shift held, whose address is http, https, mailto or tel, is cancelled here and
// handed to "plugin:opener|open_url", which checks the address against the opener's scope.
// Every other click is left to the web view.
(function () {
  "use strict";
  if (window.__zorvLinksToOpener) return;
  window.__zorvLinksToOpener = true;

  var BROWSER_SCHEMES = ["http:", "https:", "mailto:", "tel:"];

  function bridge() {
    var handlers = window.webkit && window.webkit.messageHandlers;
    return handlers ? handlers.zorv : undefined;
  }

  // The nearest link element on the click's path, shadow trees included.
  function nearestLink(event) {
    var path = typeof event.composedPath === "function" ? event.composedPath() : [];
    for (var i = 0; i < path.length; i++) {
      var name = path[i] && typeof path[i].nodeName === "string" ? path[i].nodeName.toUpperCase() : "";
      if (name === "A" || name === "AREA") return path[i];
    }
    return null;
  }

  function schemeOf(address) {
    try {
      return new URL(address).protocol.toLowerCase();
    } catch (_) {
      return "";
    }
  }

  // The address to hand to the opener, or null when the web view keeps the click.
  function browserAddress(event) {
    if (event.defaultPrevented || event.button !== 0 || event.altKey || event.metaKey) return null;
    var link = nearestLink(event);
    if (!link || typeof link.href !== "string" || link.href === "") return null;
    var newWindow = typeof link.target === "string" && link.target.toLowerCase() === "_blank";
    if (!newWindow && !event.ctrlKey && !event.shiftKey) return null;
    return BROWSER_SCHEMES.indexOf(schemeOf(link.href)) === -1 ? null : link.href;
  }

  // Bubble phase on the window: every handler of the page has had its chance to cancel.
  window.addEventListener("click", function (event) {
    var address = browserAddress(event);
    var handler = bridge();
    if (address === null || !handler) return;
    event.preventDefault();
    Promise.resolve(handler.postMessage(JSON.stringify({ cmd: "plugin:opener|open_url", args: { url: address } })))
      .then(function (reply) {
        var answer = typeof reply === "string" ? JSON.parse(reply) : reply;
        if (answer && answer.ok === false) console.warn("[zorv] opening " + address + " failed:", answer.error);
      })
      .catch(function (error) {
        console.warn("[zorv] opening " + address + " failed:", error);
      });
  });
})();
