// The error forms of the service: the REST layer answers {code, details, hint,
// message}, the auth layer {code, message}; the stand-in's own refusals of a
// call outside the contract use the REST form with a code of their own.

export class HttpError extends Error {
  constructor(status, body) {
    super(typeof body === "string" ? body : (body?.message ?? body?.msg ?? String(status)));
    this.status = status;
    this.body = body;
  }
}

export const restError = (status, code, message, details = null) => new HttpError(status, { code, details, hint: null, message });

export const authError = (status, code, message) => new HttpError(status, { code, message });

export const outsideContract = (what) => new HttpError(405, { code: "STANDIN", details: null, hint: null, message: `${what} is not part of the service contract` });
