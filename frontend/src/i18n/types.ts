/** A group of interface strings, keyed by the string's name within the group. */
export type Groups = Record<string, Record<string, string>>;

type PluralSuffix = "zero" | "one" | "two" | "few" | "many" | "other";

/** The stems of a group's counted texts: those English writes as "x_one" and "x_other". */
type CountedStem<G> = keyof G & string extends infer K ? (K extends `${infer S}_other` ? (`${S}_one` extends keyof G ? S : never) : never) : never;

type PluralKey<G> = `${CountedStem<G>}_${PluralSuffix}`;

/**
 * What another language supplies of the English groups `T`: a group it has holds
 * exactly the English keys; a group it lacks yet is shown in English. A counted text
 * carries its own language's plural forms in place of English's "_one" and "_other"
 * (which forms those are, the language data's test checks against Intl.PluralRules).
 */
export type SameKeys<T> = {
  [G in keyof T]?: { [K in Exclude<keyof T[G], PluralKey<T[G]>>]: string } & { [K in PluralKey<T[G]>]?: string };
};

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
