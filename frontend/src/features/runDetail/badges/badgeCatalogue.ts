export type BadgeRarity = "bronze" | "silver" | "gold";

export interface BadgeTier {
  rarity: BadgeRarity;
  title: string;
  description: string;
}

export interface BadgeEntry {
  name: string;
  description: string;
  tiered: boolean;
  tiers: readonly BadgeTier[];
  requires_win: boolean;
  multiplayer_only: boolean;
  image_url: string;
}

interface BadgeSource {
  titles: readonly [string] | readonly [string, string, string];
  descriptions: readonly [string] | readonly [string, string, string];
  win?: boolean;
  multi?: boolean;
}

const RARITIES: readonly BadgeRarity[] = ["bronze", "silver", "gold"];
const blue = (n: string) => `[blue]${n}[/blue]`;
// Silver and gold read like bronze with their own threshold.
const scaled = (template: (n: string) => string, values: readonly [string, string, string]) =>
  values.map((v) => template(blue(v))) as unknown as readonly [string, string, string];

const SOURCES: Readonly<Record<string, BadgeSource>> = {
  BIG_DECK: { titles: ["Big Deck", "Huge Deck", "Monster Deck"], descriptions: scaled((n) => `Won with a deck of ${n} or more cards.`, ["40", "60", "100"]), win: true },
  CCCCOMBO: { titles: ["C-c-c-Combo"], descriptions: [`Played ${blue("20")} cards in a single turn.`] },
  CURSES: { titles: ["Curses!"], descriptions: [`Won with ${blue("5")} or more [red]Curses[/red].`], win: true },
  DAMAGE_LEADER: { titles: ["Damage Leader"], descriptions: ["Dealt the most damage to enemies in multiplayer."], multi: true },
  DEBUFFER: { titles: ["Debuffer"], descriptions: ["Applied the most Debuffs in multiplayer."], multi: true },
  DOUBLE_SNECKO: { titles: ["Double Snecko"], descriptions: ["Obtained both fake and real Snecko eyes."] },
  ELITE: { titles: ["Elite Hunter", "Elite Killer", "Elite Slayer"], descriptions: scaled((n) => `Killed ${n} or more Elites.`, ["3", "6", "9"]) },
  FAMISHED: { titles: ["Famished"], descriptions: ["Won with Max HP reduced to less than half of your starting HP."], win: true },
  FAVORITE_CARD: { titles: ["Favorite Card"], descriptions: [`Won a run and played a single card more than ${blue("100")} times.`], win: true },
  GLUTTON: {
    titles: ["Well Fed", "Stuffed", "Glutton"],
    descriptions: [
      `Won a run with your Max HP increased by ${blue("15")} or more.`,
      `Won a run with your Max HP increased by ${blue("30")} or more.`,
      `Won a run with absurdly high Max HP (increased by ${blue("50")} or more).`,
    ],
    win: true,
  },
  HEALER: {
    titles: ["Mender", "Healer", "Doctor"],
    descriptions: ["Mended an ally once.", "Mended an ally twice.", `Mended allies over and over again (at least ${blue("3")} times).`],
    multi: true,
  },
  HIGHLANDER: { titles: ["Highlander"], descriptions: ["Won with a deck where no two cards are the same (excludes Starters)."], win: true },
  HONED: { titles: ["Honed"], descriptions: [`Won with a deck with ${blue("5")} or more of the same card (excludes Starters).`], win: true },
  ILIKESHINY: { titles: ["I Like Shiny"], descriptions: [`Amassed ${blue("25")} or more relics.`] },
  KACHING: { titles: ["Ka-Ching!"], descriptions: [`Spent more than ${blue("1,000")} [gold]Gold[/gold] at the Merchant.`] },
  MONEY_MONEY: { titles: ["Money Money", "Rainin' Money", "I Like Gold"], descriptions: scaled((n) => `Won with ${n} or more [gold]Gold[/gold].`, ["200", "400", "600"]), win: true },
  MYSTERY_MACHINE: { titles: ["Mystery Machine"], descriptions: [`Traveled to ${blue("15")} or more ? rooms.`] },
  PERFECT: {
    titles: ["Flawless", "Supreme", "Perfect"],
    descriptions: ["Defeated a boss without losing HP.", `Defeated ${blue("2")} bosses without losing HP.`, `Defeated ${blue("3")} bosses without losing HP.`],
  },
  RESTFUL: { titles: ["Restful"], descriptions: ["Won a run while resting at each Rest Site."], win: true },
  RESTLESS: { titles: ["Restless"], descriptions: ["Won a run without ever resting."], win: true },
  SPEEDY: { titles: ["Speedy", "Speedier", "Speediest"], descriptions: scaled((n) => `Won a run in under ${n} minutes.`, ["50", "40", "30"]), win: true },
  TABLET: { titles: ["Tablet of Truth"], descriptions: [`Won with only ${blue("1")} Max HP.`], win: true },
  TEAM_PLAYER: { titles: ["Team Player"], descriptions: [`Deck contained ${blue("3")} or more multiplayer-only cards.`], multi: true },
  TINY_DECK: { titles: ["Small Deck", "Tiny Deck", "Miniscule"], descriptions: scaled((n) => `Won with a deck of ${n} or fewer cards.`, ["20", "10", "5"]), win: true },
  WHOMPER: { titles: ["Whomper"], descriptions: [`Dealt more than ${blue("100")} damage with a single attack.`] },
};

function entryOf(key: string, s: BadgeSource): BadgeEntry {
  return {
    name: s.titles[0],
    description: s.descriptions[0],
    tiered: s.titles.length === 3,
    tiers: s.titles.map((title, i) => ({ rarity: RARITIES[i]!, title, description: s.descriptions[i] ?? s.descriptions[0] })),
    requires_win: s.win ?? false,
    multiplayer_only: s.multi ?? false,
    image_url: `/static/images/badges/badge_${key.toLowerCase()}.png`,
  };
}

/** The game's badges keyed "BADGE.<NAME>". */
export const BADGES: Readonly<Record<string, BadgeEntry>> = Object.freeze(
  Object.fromEntries(Object.entries(SOURCES).map(([key, s]) => [`BADGE.${key}`, entryOf(key, s)])),
);

export const BADGE_RARITY_CLASSES: Readonly<Record<string, string>> = Object.freeze({
  bronze: "text-amber-600",
  silver: "text-gray-300",
  gold: "text-amber-300",
});

export function badgeRarityClass(rarity: string | null | undefined): string {
  return (rarity && Object.hasOwn(BADGE_RARITY_CLASSES, rarity) && BADGE_RARITY_CLASSES[rarity]) || "text-gray-400";
}

/** What the badge tooltip shows: the tier's title and text, else the entry's, else the bare id. */
export function describeBadge(badgeId: string, rarity?: string | null): { title: string; description: string | null } {
  const key = `BADGE.${badgeId.replace(/^BADGE\./, "")}`;
  const entry = Object.hasOwn(BADGES, key) ? BADGES[key] : undefined;
  const tier = entry?.tiers.find((t) => t.rarity === rarity);
  return {
    title: tier?.title ?? entry?.name ?? badgeId,
    description: tier?.description ?? entry?.description ?? null,
  };
}

/** "gold" → "Gold". */
export function rarityLabel(rarity: string): string {
  return rarity.charAt(0).toUpperCase() + rarity.slice(1);
}
