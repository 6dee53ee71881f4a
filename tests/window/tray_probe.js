// Page script of the tray test (run by zorv_window_probe in the top frame of window "main"):
// the page's side of hiding and bringing back the window, on the page's console:
//   "zorv-probe: ready"            the application frame is up, its close listener with it;
//   "zorv-probe: chose minimize"   the close dialog opened and "Minimize to tray" was clicked;
//   "zorv-probe: hidden"/"shown"   the page stopped or started being on screen;
//   "zorv-probe: answered <v>"     after each return, the page answered a bridge call;
//   "zorv-probe: language <code>"  after the first return, the interface language was
//                                  switched with the sidebar's language menu, as a user does.
// __LANGUAGE__ is replaced by the test with that language's code, or with nothing for none.
(function () {
  "use strict";
  var LANGUAGE = "__LANGUAGE__";
  var CALL = JSON.stringify({ cmd: "plugin:app|version", args: {} });
  var switched = false;

  function log(text) {
    console.log("zorv-probe: " + text);
  }
  // Polls for a condition of the page; the page renders on its own schedule.
  function waitFor(find, what) {
    return new Promise(function (resolve, reject) {
      var tries = 0;
      (function poll() {
        var found = find();
        if (found) return resolve(found);
        if (++tries > 200) return reject(new Error("no " + what));
        setTimeout(poll, 50);
      })();
    });
  }

  function answer() {
    var handler = window.webkit.messageHandlers.zorv;
    return Promise.resolve(handler.postMessage(CALL)).then(function (reply) {
      var parsed = typeof reply === "string" ? JSON.parse(reply) : reply;
      if (!parsed || parsed.ok !== true) throw new Error("bridge answered " + JSON.stringify(parsed));
      log("answered " + parsed.value);
    });
  }

  function switchLanguage() {
    var button = document.querySelector('[data-testid="language-button"]');
    if (!button) return Promise.reject(new Error("no language menu"));
    button.click();
    return waitFor(function () {
      var options = document.querySelectorAll('[role="option"] button');
      for (var i = 0; i < options.length; i++) {
        if (options[i].textContent.trim().toLowerCase().indexOf(LANGUAGE) === 0) return options[i];
      }
      return null;
    }, "language option " + LANGUAGE).then(function (option) {
      option.click();
      log("language " + LANGUAGE);
    });
  }

  function failed(error) {
    log("FAIL " + error);
  }

  document.addEventListener("visibilitychange", function () {
    if (document.visibilityState !== "visible") return log("hidden");
    log("shown");
    var next = answer();
    // Taken at once: a window brought back from the taskbar can be told "visible" twice in a
    // row, and two switches would open the menu and close it again.
    if (LANGUAGE && !switched) {
      switched = true;
      next = next.then(switchLanguage);
    }
    next.catch(failed);
  });

  // The close dialog, whenever it opens: its first button is "Minimize to tray".
  new MutationObserver(function () {
    var dialog = document.querySelector('[role="dialog"][aria-labelledby="close-dialog-title"]');
    if (!dialog || dialog.dataset.probeAnswered) return;
    dialog.dataset.probeAnswered = "1";
    dialog.querySelector("button").click();
    log("chose minimize");
  }).observe(document.documentElement, { childList: true, subtree: true });

  waitFor(function () {
    return document.querySelector('[data-testid="language-button"]');
  }, "application frame").then(function () {
    log("ready");
  }, failed);
})();
