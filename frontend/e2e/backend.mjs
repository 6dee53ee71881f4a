// Calls the devserver directly from a test, the way the page's HTTP transport does.

/** Runs a command; resolves with the HTTP status and the parsed body. */
export async function post(url, name, args = {}) {
  const base = new URL(url);
  const response = await fetch(new URL(`/ipc/${encodeURIComponent(name)}`, base), {
    method: "POST",
    headers: { "X-Zorv-Token": base.searchParams.get("token") ?? "" },
    body: JSON.stringify(args),
  });
  return { status: response.status, body: await response.json() };
}

/** Runs a command; resolves with its result, throws with the status and the rejection. */
export async function invoke(url, name, args = {}) {
  const { status, body } = await post(url, name, args);
  if (status !== 200) throw new Error(`${name} answered ${status}: ${JSON.stringify(body)}`);
  return body;
}

/** Compares JSON forms, naming what was compared in the failure. */
export function expectEqual(actual, expected, what) {
  if (JSON.stringify(actual) !== JSON.stringify(expected)) {
    throw new Error(`${what}: expected ${JSON.stringify(expected)}, got ${JSON.stringify(actual)}`);
  }
}
