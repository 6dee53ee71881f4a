// The devserver's dialog and opener doubles, steered as a test does: a dialog answers the
// path the test set; open_url records admitted addresses and refuses others with the
// opener's message.
import { post, invoke, expectEqual } from "./backend.mjs";

export const tests = [
  {
    name: "a dialog answers the path the test set, and null once it is cleared",
    async run({ url }) {
      try {
        await invoke(url, "devserver:set_dialog_answer", { path: "/tmp/zorv e2e/runs" });
        expectEqual(await invoke(url, "plugin:dialog|open", { options: { directory: true } }), "/tmp/zorv e2e/runs", "folder");
        expectEqual(
          await invoke(url, "plugin:dialog|save", {
            options: { defaultPath: "zorv-logs.txt", filters: [{ name: "Text", extensions: ["txt"] }] },
          }),
          "/tmp/zorv e2e/runs",
          "save",
        );
      } finally {
        await invoke(url, "devserver:set_dialog_answer", { path: null });
      }
      expectEqual(await invoke(url, "plugin:dialog|open", { options: { directory: true } }), null, "cancelled");
    },
  },
  {
    name: "open_url records an https address and refuses a file address",
    async run({ url }) {
      const before = (await invoke(url, "devserver:opened")).urls.length;
      expectEqual(await invoke(url, "plugin:opener|open_url", { url: "https://example.com/players/7#runs" }), null, "https");
      const refused = await post(url, "plugin:opener|open_url", { url: "file:///etc/passwd" });
      expectEqual(refused, { status: 400, body: "Not allowed to open url file:///etc/passwd" }, "file address");
      const { urls } = await invoke(url, "devserver:opened");
      expectEqual(urls.slice(before), ["https://example.com/players/7#runs"], "recorded addresses");
    },
  },
];
