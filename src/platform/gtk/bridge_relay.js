// Placed in the top frame of window "main" only, in the bridge's own script world, where
// no script of a page runs and no other frame has this handler. Takes the calls that the
// page's stand-in sends as events on this document to the backend, and sends the replies
// back the same way.
(function () {
  "use strict";
  var CALL = "zorv-bridge-call";
  var REPLY = "zorv-bridge-reply";
  var doc = document;
  var backend = window.webkit.messageHandlers.zorvTopFrame;

  function reply(answer) {
    doc.dispatchEvent(new CustomEvent(REPLY, { detail: JSON.stringify(answer) }));
  }

  doc.addEventListener(CALL, function (event) {
    var call;
    try {
      call = JSON.parse(event.detail);
    } catch (_) {
      return;
    }
    if (!call || typeof call.id !== "number") return;
    event.preventDefault();
    Promise.resolve(backend.postMessage(call.message)).then(
      function (value) {
        reply({ id: call.id, ok: true, value: value });
      },
      function (error) {
        reply({ id: call.id, ok: false, error: String(error) });
      },
    );
  });
})();
