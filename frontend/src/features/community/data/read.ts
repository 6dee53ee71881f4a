// A community read answers its value together with whether the value is made
// of every row the service holds. A read cut short by a failing page still
// shows what it got, but only a whole read may be kept in a cache: kept, a part
// would stand in for the figures until the service's next refresh. The flag
// travels in the value itself, so no copy, filter or fallback can lose it.

export interface Read<T> {
  readonly value: T;
  /** False when a request of the read failed (or there was no service to ask). */
  readonly complete: boolean;
}

/** The value of a read that got every row. */
export const whole = <T>(value: T): Read<T> => ({ value, complete: true });

/** The value of a read that failed part-way, or at once. */
export const partial = <T>(value: T): Read<T> => ({ value, complete: false });

/** A value made from a read's value is as complete as the read. */
export const mapRead = <T, U>(read: Read<T>, make: (value: T) => U): Read<U> => ({ value: make(read.value), complete: read.complete });

/** A read's value, or `fallback` when the read rejected (the reads never do, but a page must not break on it). */
export const settledRead = <T>(result: PromiseSettledResult<Read<T>>, fallback: T): Read<T> =>
  result.status === "fulfilled" ? result.value : partial(fallback);

type Values<R extends Partial<Record<string, Read<unknown>>>> = { [K in keyof R]: NonNullable<R[K]>["value"] };

/** The values of reads by name. */
export function valuesOf<R extends Partial<Record<string, Read<unknown>>>>(reads: R): Values<R> {
  return Object.fromEntries(Object.entries(reads).map(([name, read]) => [name, read!.value])) as Values<R>;
}

/** Values by name, with the names of those whose read came only in part; complete when there are none. */
export interface MarkedRead<V> extends Read<V> {
  readonly incomplete: readonly (keyof V & string)[];
}

/** Values with the names of those read only in part. */
export const marked = <V>(value: V, incomplete: readonly (keyof V & string)[]): MarkedRead<V> => ({ value, complete: incomplete.length === 0, incomplete });

/** One read of several: their values by name, complete only when every one is, naming those that were not. */
export function allOf<R extends Record<string, Read<unknown>>>(reads: R): MarkedRead<Values<R>> {
  const failed = Object.keys(reads).filter((name) => !reads[name]!.complete) as (keyof Values<R> & string)[];
  return marked<Values<R>>(valuesOf(reads), failed);
}

/**
 * The fields marked as shown from a partial read once these reads are shown:
 * each read's field gives up its earlier mark and is marked anew when the read
 * failed; the marks of other fields stay.
 */
export function marksAfter<F extends string>(current: readonly F[], reads: Partial<Record<F, { complete: boolean }>>): F[] {
  const fields = Object.keys(reads) as F[];
  return [...current.filter((field) => !fields.includes(field)), ...fields.filter((field) => !reads[field]!.complete)];
}
