// Edge functions: only "report-bug", which takes a multipart form: type,
// description, context, then optionally logs and screenshot files, in that
// order and nothing else.
import { HttpError, outsideContract } from "./errors.mjs";

const BUG_REPORT_TYPES = ["upload", "display", "stats", "account", "translation", "performance", "crash", "other"];
const REPORT_CONTEXT_MEMBERS = ["appVersion", "os", "language", "handle"];
const MAX_SCREENSHOT_BYTES = 25 * 1024 * 1024;

/** `answer()` is how a well-formed report is answered: { status, body }. */
export function createFunctions({ key, caller, bugReports, answer }) {
  async function reportBug(req, raw) {
    const contentType = req.headers["content-type"] ?? "";
    if (!contentType.startsWith("multipart/form-data")) throw new HttpError(400, { error: `report-bug takes a multipart form, got "${contentType}"` });
    let form;
    try {
      form = await new Request("http://stand-in/", { method: "POST", headers: { "content-type": contentType }, body: raw }).formData();
    } catch (err) {
      throw new HttpError(400, { error: `unreadable multipart body: ${String(err)}` });
    }
    const entries = [...form.entries()];
    const names = entries.map(([name]) => name);
    if (!/^type,description,context(,logs)?(,screenshots)*$/.test(names.join(","))) {
      throw new HttpError(400, { error: `form parts must be type, description, context[, logs][, screenshots...]; got ${names.join(", ")}` });
    }
    const text = (name) => {
      const value = form.get(name);
      if (typeof value !== "string") throw new HttpError(400, { error: `part "${name}" must be text` });
      return value;
    };
    const type = text("type");
    if (!BUG_REPORT_TYPES.includes(type)) throw new HttpError(400, { error: `unknown report type "${type}"` });
    const description = text("description");
    if (description.trim() === "") throw new HttpError(400, { error: "description is empty" });
    let context;
    try {
      context = JSON.parse(text("context"));
    } catch {
      throw new HttpError(400, { error: "context is not JSON" });
    }
    const members = typeof context === "object" && context !== null && !Array.isArray(context) ? Object.keys(context) : [];
    if (members.join(",") !== REPORT_CONTEXT_MEMBERS.join(",") || !members.every((m) => typeof context[m] === "string")) {
      throw new HttpError(400, { error: `context must hold the strings ${REPORT_CONTEXT_MEMBERS.join(", ")}; got ${text("context")}` });
    }
    const logs = names.includes("logs") ? text("logs") : undefined;
    const screenshots = [];
    for (const [name, value] of entries) {
      if (name !== "screenshots") continue;
      if (typeof value === "string") throw new HttpError(400, { error: "screenshots must be file parts" });
      screenshots.push({ name: value.name, type: value.type, size: value.size, bytes: Buffer.from(await value.arrayBuffer()) });
    }
    if (screenshots.reduce((sum, s) => sum + s.size, 0) > MAX_SCREENSHOT_BYTES) throw new HttpError(413, { error: "screenshots exceed 25 MiB" });
    bugReports.push({ userId: caller(req), type, description, context, ...(logs === undefined ? {} : { logs }), screenshots });
    const { status, body } = answer();
    return [status, body];
  }

  async function route(req, name, raw) {
    if (req.headers.apikey !== key) throw new HttpError(401, { message: "Invalid API key" });
    if (name !== "report-bug") throw new HttpError(404, { code: "NOT_FOUND", message: `No function "${name}" in the service contract` });
    if (req.method !== "POST") throw outsideContract(`${req.method} of a function`);
    return reportBug(req, raw);
  }

  return { route };
}
