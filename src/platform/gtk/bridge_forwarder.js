// Placed in the top frame of window "main" only, in the page's own script world, before any
// script of the page runs. The backend answers only calls that reach it through the relay
// in the bridge's own script world, which exists in this frame alone; the handler of the
// same name that every frame of the page's world sees refuses every call. This stand-in
// takes the page's calls to the relay as events on this frame's document, which no other
// frame can reach, and hands each reply back as the promise the page waits on.
(function () {
  "use strict";
  var CALL = "zorv-bridge-call";
  var REPLY = "zorv-bridge-reply";
  var doc = document;
  var pending = new Map();
  var lastId = 0;

  doc.addEventListener(REPLY, function (event) {
    var reply;
    try {
      reply = JSON.parse(event.detail);
    } catch (_) {
      return;
    }
    var waiting = reply && pending.get(reply.id);
    if (!waiting) return;
    pending.delete(reply.id);
    if (reply.ok) waiting.resolve(reply.value);
    else waiting.reject(reply.error);
  });

  var handler = Object.freeze({
    postMessage: function (message) {
      return new Promise(function (resolve, reject) {
        var id = ++lastId;
        pending.set(id, { resolve: resolve, reject: reject });
        var call = new CustomEvent(CALL, { cancelable: true, detail: JSON.stringify({ id: id, message: message }) });
        // The relay cancels every call it takes; one it did not take would wait forever.
        if (doc.dispatchEvent(call)) {
          pending.delete(id);
          reject("the backend bridge is not available in this page");
        }
      });
    },
  });
  // window.webkit cannot be replaced, but its "messageHandlers" lives on the prototype of
  // this world's namespace object, which lasts as long as the page does.
  Object.defineProperty(Object.getPrototypeOf(window.webkit), "messageHandlers", {
    value: Object.freeze({ zorv: handler }),
    enumerable: true,
  });
})();
