// The auth endpoints the sign-in screens use: password sign-in, sign-up with
// a mailed code, codes for recovery, password change, OAuth consent with PKCE,
// token refresh. Access tokens expire like the real ones (lifetime settable),
// so a test can make the client refresh; a refresh token stays usable for a
// short while after its first use, as the real service allows for concurrent
// refreshes.
import { createHash, randomBytes, randomUUID } from "node:crypto";
import { authError, outsideContract, restError } from "./errors.mjs";

const DEFAULT_TOKEN_SECONDS = 3600;
const REFRESH_REUSE_MS = 10_000;
const OTP_DIGITS = 8;
const MIN_PASSWORD = 6;
export const OAUTH_PROVIDERS = ["google", "discord"];

const base64url = (value) => Buffer.from(typeof value === "string" ? value : JSON.stringify(value)).toString("base64url");

/**
 * `tables` receives the profile row the service's sign-up trigger makes;
 * `baseUrl()` is the stand-in's address once it listens.
 */
export function createAuth({ key, tables, baseUrl, accessTokenSeconds = DEFAULT_TOKEN_SECONDS }) {
  const users = new Map(); // lower-cased email -> { id, email, password, identities, confirmed }
  const accessTokens = new Map(); // token -> { userId, exp (seconds) }
  const refreshTokens = new Map(); // token -> { userId, usedAt (ms) | null }
  const outbox = []; // one-time codes "sent" by e-mail: { email, type, code, used? }
  const authCodes = new Map(); // OAuth authorization code -> { userId, challenge, method }
  let tokenSeconds = accessTokenSeconds;

  function userById(id) {
    for (const u of users.values()) if (u.id === id) return u;
    return undefined;
  }

  function createUser({ email, password = null, confirmed, identities = ["email"] }) {
    const id = randomUUID();
    users.set(email.toLowerCase(), { id, email, password, identities, confirmed });
    tables.profiles.push({ id, handle: null, upload_mode: null, onboarding_completed: false, created_at: new Date().toISOString() });
    return id;
  }

  function sendCode(email, type) {
    const code = String(randomBytes(4).readUInt32BE() % 10 ** OTP_DIGITS).padStart(OTP_DIGITS, "0");
    outbox.push({ email, type, code });
  }

  function publicUser(u) {
    const now = new Date().toISOString();
    return {
      id: u.id,
      aud: "authenticated",
      role: "authenticated",
      email: u.email,
      email_confirmed_at: u.confirmed ? now : null,
      app_metadata: { provider: u.identities[0] ?? "email", providers: u.identities },
      user_metadata: {},
      identities: u.identities.map((provider) => ({
        identity_id: randomUUID(),
        id: u.id,
        user_id: u.id,
        provider,
        identity_data: { email: u.email, sub: u.id },
        created_at: now,
        updated_at: now,
      })),
      created_at: now,
      updated_at: now,
      is_anonymous: false,
    };
  }

  /**
   * What a confirming service answers to a sign-up of an address that already
   * has a confirmed account: a made-up user with no identities, and no mail, so
   * the answer does not tell a stranger whether the address is registered.
   */
  function obfuscatedUser(email) {
    const now = new Date().toISOString();
    return {
      id: randomUUID(),
      aud: "authenticated",
      role: "authenticated",
      email,
      phone: "",
      confirmation_sent_at: now,
      app_metadata: { provider: "email", providers: ["email"] },
      user_metadata: {},
      identities: [],
      created_at: now,
      updated_at: now,
      is_anonymous: false,
    };
  }

  function issueSession(u) {
    const iat = Math.floor(Date.now() / 1000);
    const exp = iat + tokenSeconds;
    const header = base64url({ alg: "HS256", typ: "JWT" });
    const payload = base64url({ sub: u.id, email: u.email, role: "authenticated", aud: "authenticated", iat, exp });
    const accessToken = `${header}.${payload}.${randomBytes(24).toString("base64url")}`;
    const refreshToken = randomBytes(16).toString("hex");
    accessTokens.set(accessToken, { userId: u.id, exp });
    refreshTokens.set(refreshToken, { userId: u.id, usedAt: null });
    return {
      access_token: accessToken,
      token_type: "bearer",
      expires_in: tokenSeconds,
      expires_at: exp,
      refresh_token: refreshToken,
      user: publicUser(u),
    };
  }

  const expired = (entry) => entry.exp * 1000 <= Date.now();

  function bearer(req) {
    const m = /^Bearer (.+)$/.exec(req.headers.authorization ?? "");
    return m ? m[1] : null;
  }

  /** The signed-in user of a REST call: null for the publishable key, a 401 for an expired or unknown token. */
  function caller(req) {
    const token = bearer(req);
    if (token === null || token === key) return null;
    const entry = accessTokens.get(token);
    if (entry === undefined) throw restError(401, "PGRST301", "JWT is not valid or has been revoked");
    if (expired(entry)) throw restError(401, "PGRST303", "JWT expired");
    return entry.userId;
  }

  /** The user of an auth call that needs one. */
  function authUser(req) {
    const token = bearer(req);
    const entry = token === null ? undefined : accessTokens.get(token);
    const u = entry === undefined ? undefined : userById(entry.userId);
    if (!u) throw authError(403, "bad_jwt", "invalid JWT: unable to parse or verify signature, token is malformed");
    if (expired(entry)) throw authError(403, "bad_jwt", "invalid JWT: unable to parse or verify signature, token has invalid claims: token is expired");
    return u;
  }

  function forgetSessions(userId) {
    for (const [t, entry] of accessTokens) if (entry.userId === userId) accessTokens.delete(t);
    for (const [t, entry] of refreshTokens) if (entry.userId === userId) refreshTokens.delete(t);
  }

  function tokenGrant(params, body) {
    const grant = params.get("grant_type");
    if (grant === "password") {
      const u = users.get(String(body?.email ?? "").toLowerCase());
      if (!u || u.password === null || u.password !== body?.password) throw authError(400, "invalid_credentials", "Invalid login credentials");
      if (!u.confirmed) throw authError(400, "email_not_confirmed", "Email not confirmed");
      return [200, issueSession(u)];
    }
    if (grant === "refresh_token") {
      const entry = refreshTokens.get(String(body?.refresh_token ?? ""));
      const u = entry === undefined ? undefined : userById(entry.userId);
      if (!u) throw authError(400, "refresh_token_not_found", "Invalid Refresh Token: Refresh Token Not Found");
      if (entry.usedAt !== null && Date.now() - entry.usedAt > REFRESH_REUSE_MS) {
        throw authError(400, "refresh_token_already_used", "Invalid Refresh Token: Already Used");
      }
      entry.usedAt ??= Date.now();
      return [200, issueSession(u)];
    }
    if (grant === "pkce") {
      const flow = authCodes.get(String(body?.auth_code ?? ""));
      const verifier = String(body?.code_verifier ?? "");
      const derived = flow?.method === "plain" ? verifier : createHash("sha256").update(verifier).digest("base64url");
      if (!flow || flow.challenge !== derived) throw authError(404, "flow_state_not_found", "invalid flow state, no valid flow state found");
      authCodes.delete(body.auth_code);
      return [200, issueSession(userById(flow.userId))];
    }
    throw outsideContract(`grant_type=${grant}`);
  }

  function signUp(body) {
    const email = String(body?.email ?? "");
    const password = String(body?.password ?? "");
    if (!/^[^@\s]+@[^@\s]+\.[^@\s]+$/.test(email)) throw authError(400, "validation_failed", "Unable to validate email address: invalid format");
    if (password.length < MIN_PASSWORD) throw authError(422, "weak_password", `Password should be at least ${MIN_PASSWORD} characters.`);
    const existing = users.get(email.toLowerCase());
    if (existing?.confirmed) return [200, obfuscatedUser(email)];
    if (existing) {
      // Still waiting for its confirmation: the service mails a fresh code.
      sendCode(existing.email, "signup");
      return [200, publicUser(existing)];
    }
    const id = createUser({ email, password, confirmed: false });
    sendCode(email, "signup");
    // Confirmation pending: the user comes back without a session.
    return [200, publicUser(userById(id))];
  }

  function verify(body) {
    if (!["signup", "recovery"].includes(body?.type)) throw outsideContract(`verifying a code of type ${String(body?.type)}`);
    const email = String(body?.email ?? "").toLowerCase();
    const at = outbox.findLastIndex((m) => m.email.toLowerCase() === email && m.type === body.type);
    const u = users.get(email);
    if (at < 0 || outbox[at].code !== body?.token || outbox[at].used || !u) throw authError(403, "otp_expired", "Token has expired or is invalid");
    outbox[at].used = true;
    u.confirmed = true;
    return [200, issueSession(u)];
  }

  function updateUser(req, body) {
    const u = authUser(req);
    const changes = Object.keys(body ?? {}).filter((k) => body[k] !== null);
    if (changes.join(",") !== "password") throw outsideContract(`changing ${changes.join(", ")} of a user`);
    if (String(body.password).length < MIN_PASSWORD) throw authError(422, "weak_password", `Password should be at least ${MIN_PASSWORD} characters.`);
    if (body.password === u.password) throw authError(422, "same_password", "New password should be different from the old password.");
    u.password = body.password;
    return [200, publicUser(u)];
  }

  function route(req, path, params, body) {
    const call = `${req.method} ${path}`;
    switch (call) {
      case "POST /token":
        return tokenGrant(params, body);
      case "POST /logout": {
        forgetSessions(authUser(req).id);
        return [204, null];
      }
      case "POST /signup":
        return signUp(body);
      case "POST /resend": {
        if (body?.type !== "signup") throw outsideContract(`resending a code of type ${String(body?.type)}`);
        const u = users.get(String(body?.email ?? "").toLowerCase());
        if (u && !u.confirmed) sendCode(u.email, "signup");
        return [200, {}];
      }
      case "POST /recover": {
        // Whether the address has an account is not revealed.
        const u = users.get(String(body?.email ?? "").toLowerCase());
        if (u) sendCode(u.email, "recovery");
        return [200, {}];
      }
      case "POST /verify":
        return verify(body);
      case "PUT /user":
        return updateUser(req, body);
      case "GET /user":
        return [200, publicUser(authUser(req))];
      default:
        throw authError(404, "not_found", `No auth endpoint ${call} in the service contract`);
    }
  }

  return {
    route,
    caller,
    outbox,
    /** Registers a confirmed e-mail account; answers its user id. */
    addUser({ email, password, id = randomUUID(), identities = ["email"] }) {
      users.set(email.toLowerCase(), { id, email, password, identities, confirmed: true });
      return id;
    },
    deleteUser(userId) {
      for (const [email, u] of users) if (u.id === userId) users.delete(email);
      forgetSessions(userId);
    },
    setAccessTokenLifetime(seconds) {
      tokenSeconds = seconds;
    },
    lastCode(email, type) {
      const sent = outbox.findLast((m) => m.email.toLowerCase() === email.toLowerCase() && m.type === type);
      if (!sent) throw new Error(`no ${type} code was sent to ${email}`);
      return sent.code;
    },
    /**
     * What the provider and the service do between the consent address and the
     * redirect: checks the address the client built, signs the e-mail up through
     * that provider when it has no account, and answers the code and the redirect.
     */
    consent(authorizeUrl, email) {
      const address = new URL(authorizeUrl);
      const q = address.searchParams;
      if (address.origin + address.pathname !== `${baseUrl()}/auth/v1/authorize`) throw new Error(`not a consent address of this service: ${authorizeUrl}`);
      const provider = q.get("provider");
      if (!OAUTH_PROVIDERS.includes(provider)) throw new Error(`provider ${String(provider)} is not offered`);
      const redirectTo = q.get("redirect_to");
      const challenge = q.get("code_challenge");
      if (!redirectTo || !challenge) throw new Error(`consent address without redirect or PKCE challenge: ${authorizeUrl}`);
      const existing = users.get(email.toLowerCase());
      const userId = existing?.id ?? createUser({ email, confirmed: true, identities: [provider] });
      const code = randomUUID();
      authCodes.set(code, { userId, challenge, method: q.get("code_challenge_method") });
      return { code, redirectTo, provider };
    },
  };
}
