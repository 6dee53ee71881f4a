/** A group of interface strings, keyed by the string's name within the group. */
export type Groups = Record<string, Record<string, string>>;

/**
 * What another language supplies of the English groups `T`: a group it has holds
 * exactly the English keys; a group it lacks yet is shown in English.
 */
export type SameKeys<T> = { [G in keyof T]?: { [K in keyof T[G]]: string } };

/**
 * One language's data as the bundle holds it. The "ui" namespace is assembled
 * from base, extra (groups that may add to base's) and the flat achievements
 * strings, which are written with single-brace placeholders.
 */
export interface LocaleData<B extends Groups = Groups, E extends Groups = Groups> {
  base: B;
  extra: E;
  achievements: Record<string, string>;
  errors: Record<string, string>;
  game: Groups;
}
