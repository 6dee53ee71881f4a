/**
 * The statistics screens' groups (the community pages' and the run filters' among
 * them), kept apart from each language's other texts
 * (one file per language beside this one). Counted texts carry every plural
 * category of their language (Intl.PluralRules): "x_one"/"x_other" in English,
 * "x_one"/"x_few"/"x_many"/"x_other" in Russian, only "x_other" in Japanese.
 */
export const SHARED_GROUP_NAMES: readonly string[] = ["overview", "stats_run", "tables", "stats_ancients", "stats_page", "community", "filter"];
