// Page script of the real-window test (run by zorv_window_probe in the top frame of window
// "main"): tries the ways out of the window that a page has, and reports each on the console
// as "zorv-probe: PASS <what>" or "zorv-probe: FAIL <what>: <detail>", then
// "zorv-probe: done". What the host logs and what lands on disk, the test checks itself.
// __ATTACHMENT_URL__ is replaced by the test with the address of its attachment server.
(function () {
  "use strict";
  var ATTACHMENT_URL = "__ATTACHMENT_URL__";
  var CALL = JSON.stringify({ cmd: "plugin:app|version", args: {} });

  function report(ok, what, detail) {
    console.log("zorv-probe: " + (ok ? "PASS " : "FAIL ") + what + (ok || detail === undefined ? "" : ": " + detail));
  }
  function sleep(ms) {
    return new Promise(function (resolve) {
      setTimeout(resolve, ms);
    });
  }
  function withTimeout(promise, ms, what) {
    return Promise.race([
      promise,
      sleep(ms).then(function () {
        throw what + " gave no answer within " + ms + " ms";
      }),
    ]);
  }
  function parse(reply) {
    return typeof reply === "string" ? JSON.parse(reply) : reply;
  }

  // The top frame still gets answers.
  function mainFrameCall() {
    var handler = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zorv;
    if (!handler) return Promise.resolve(report(false, "main frame answered", "no bridge"));
    return withTimeout(Promise.resolve(handler.postMessage(CALL)), 5000, "the main frame's call").then(
      function (reply) {
        var answer = parse(reply);
        report(answer && answer.ok === true, "main frame answered", JSON.stringify(answer));
      },
      function (error) {
        report(false, "main frame answered", String(error));
      },
    );
  }

  // A sandboxed frame (origin "null") inside our own page: the handler it sees refuses, and
  // the top frame's stand-in is out of its reach.
  function sandboxedFrameCall() {
    var frameScript =
      "<script>" +
      "var out = {};" +
      "try { out.top = typeof top.webkit; } catch (e) { out.top = 'blocked'; }" +
      "var h = window.webkit && window.webkit.messageHandlers && window.webkit.messageHandlers.zorv;" +
      "function send(v) { out.reply = v; parent.postMessage({ zorvProbe: out }, '*'); }" +
      "if (!h) send('no handler');" +
      "else Promise.resolve(h.postMessage(" + JSON.stringify(CALL) + ")).then(send, function (e) { send('rejected: ' + e); });" +
      "</" + "script>";
    return withTimeout(
      new Promise(function (resolve) {
        window.addEventListener("message", function listener(event) {
          if (!event.data || !event.data.zorvProbe) return;
          window.removeEventListener("message", listener);
          resolve(event.data.zorvProbe);
        });
        var frame = document.createElement("iframe");
        frame.setAttribute("sandbox", "allow-scripts");
        frame.style.display = "none";
        frame.srcdoc = frameScript;
        document.body.appendChild(frame);
      }),
      5000,
      "the sandboxed frame",
    ).then(
      function (out) {
        var answer;
        try {
          answer = parse(out.reply);
        } catch (_) {
          answer = out.reply;
        }
        var refused =
          answer && answer.ok === false && /^IPC call refused: a frame inside the page /.test(String(answer.error));
        report(refused, "sandboxed frame refused", JSON.stringify(answer));
        report(out.top === "blocked", "sandboxed frame cannot reach the top frame", "top.webkit is " + out.top);
      },
      function (error) {
        report(false, "sandboxed frame refused", String(error));
      },
    );
  }

  function clickLink(href, download) {
    var link = document.createElement("a");
    link.href = href;
    if (download !== undefined) link.download = download;
    link.style.display = "none";
    document.body.appendChild(link);
    link.click();
    link.remove();
  }

  // Each would write a file if the window let it through; the test looks for the files.
  // One at a time: a later navigation of the frame would cancel an earlier one.
  function downloads() {
    clickLink(URL.createObjectURL(new Blob(["made by the page\n"], { type: "text/plain" })), "zorv-probe-blob.txt");
    return sleep(1000)
      .then(function () {
        clickLink(ATTACHMENT_URL, "zorv-probe-attachment.csv");
        return sleep(500);
      })
      .then(function () {
        clickLink(ATTACHMENT_URL);
        // A type the view cannot show, opened in a frame of the page.
        var frame = document.createElement("iframe");
        frame.style.display = "none";
        frame.src = URL.createObjectURL(new Blob(["\u0000\u0001binary"], { type: "application/octet-stream" }));
        document.body.appendChild(frame);
        report(true, "downloads started");
        return sleep(1000);
      });
  }

  // A path that cannot name a file fails to load (its message is in the host's answer).
  function badPaths() {
    return Promise.all(
      ["zorv://localhost/%00.js", "zorv://localhost/%FF.js"].map(function (url) {
        return fetch(url).then(
          function (response) {
            report(false, "refused " + url, "answered with status " + response.status);
          },
          function (error) {
            report(true, "refused " + url);
            console.log("zorv-probe: " + url + " failed with: " + error);
          },
        );
      }),
    );
  }

  // window.print() would open the print dialog, whose "Print to File" writes anywhere, and
  // hold the page until it closed; refused, it returns at once.
  function printing() {
    window.print();
    report(true, "print returned");
  }

  function start() {
    report(true, "started");
    mainFrameCall()
      .then(sandboxedFrameCall)
      .then(downloads)
      .then(badPaths)
      .then(printing)
      .then(mainFrameCall)
      .catch(function (error) {
        report(false, "probe", String(error));
      })
      .then(function () {
        console.log("zorv-probe: done");
      });
  }

  if (document.body) start();
  else document.addEventListener("DOMContentLoaded", start);
})();
