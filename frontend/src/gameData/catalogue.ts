import { humaniseId } from "./humanise";
import { applyCardOverrides, layer } from "./merge";
import { own } from "./own";
import type {
  CardCost,
  CardEntry,
  CardOverride,
  CardRarity,
  CardRegistryEntry,
  CardType,
  CatalogueTables,
  EncounterEntry,
  MonsterEntry,
  PotionEntry,
  PotionRarity,
  PowerEntry,
  RelicEntry,
  RelicRarity,
  RelicRegistryEntry,
} from "./types";
import { isAvailableInBuild, renamedIdFor } from "./versions";

export type BuildId = string | null | undefined;

export interface CardTextData {
  descriptionRaw: string | null;
  vars: Readonly<Record<string, number>> | null;
  upgrade: Readonly<Record<string, string | number>> | null;
  keywords: readonly string[] | null;
}

/** `id` is the id the build knows the entity by; `originalId` appears only when that differs from the one asked for. */
export interface CardInfo {
  id: string;
  name: string;
  type: CardType | null;
  color: string | null;
  originalId?: string;
}

export interface RelicInfo {
  id: string;
  name: string;
  rarity: RelicRarity | null;
  pool: string | null;
  originalId?: string;
}

export type Monster = MonsterEntry & { key: string };

const MONSTER_PREFIX = /^MONSTER\./i;
const ENCOUNTER_OR_MONSTER_PREFIX = /^(ENCOUNTER|MONSTER)\./i;

/** The merged views over a set of tables and every lookup on them; built once, never changed. */
export function createCatalogue(tables: CatalogueTables) {
  const mergedCards = applyCardOverrides(layer(tables.beta.cards, tables.cards), tables.cardOverrides);
  const mergedRelics = layer(tables.beta.relics, tables.relics);
  const mergedPotions = layer(tables.beta.potions, tables.potions);
  const potionRarities = layer<PotionRarity>(
    Object.fromEntries(Object.entries(tables.beta.potions ?? {}).map(([id, potion]) => [id, potion.rarity])),
    tables.potionRarities,
  );
  const monsterIndex = {
    monsters: layer(tables.beta.monsters, tables.monsters.monsters),
    encounters: layer(tables.beta.encounters, tables.monsters.encounters),
  };
  const mergedPowers = layer(tables.beta.powers, tables.powers);

  function resolveRenamedId(id: string, buildId?: BuildId): string {
    const entry = own(tables.cardRegistry, id) ?? own(tables.relicRegistry, id);
    return renamedIdFor(entry, buildId) ?? id;
  }

  /** Renames first, then gates the entry the build knows. */
  function registryEntry<T extends CardRegistryEntry | RelicRegistryEntry>(table: Readonly<Record<string, T>>, id: string, buildId: BuildId): T | null {
    const entry = own(table, resolveRenamedId(id, buildId));
    return entry && isAvailableInBuild(entry, buildId) ? entry : null;
  }

  const card = (id: string): CardEntry | undefined => own(mergedCards, id);
  const potion = (id: string): PotionEntry | undefined => own(mergedPotions, id) ?? own(mergedPotions, id.toUpperCase());

  function getDisplayName(id: string, buildId?: BuildId): string {
    if (!id) return "";
    const resolved = resolveRenamedId(id, buildId);
    const entry = own(tables.cardRegistry, resolved) ?? own(tables.relicRegistry, resolved) ?? own(tables.events, resolved);
    if (entry?.name) return entry.name;
    return own(tables.specialNames, resolved) ?? own(tables.specialNames, id) ?? humaniseId(resolved);
  }

  function withOriginal<T extends { id: string }>(info: T, asked: string): T & { originalId?: string } {
    return info.id === asked ? info : { ...info, originalId: asked };
  }

  function monsterOf(name: string): Monster | null {
    const entry = own(monsterIndex.monsters, name);
    return entry ? { key: name, ...entry } : null;
  }

  return {
    mergedCards: mergedCards as Readonly<Record<string, CardEntry>>,
    mergedRelics: mergedRelics as Readonly<Record<string, RelicEntry>>,
    mergedPotions: mergedPotions as Readonly<Record<string, PotionEntry>>,
    mergedPowers: mergedPowers as Readonly<Record<string, PowerEntry>>,
    monsterIndex: monsterIndex as { readonly monsters: Readonly<Record<string, MonsterEntry>>; readonly encounters: Readonly<Record<string, EncounterEntry>> },
    resolveRenamedId,
    getDisplayName,

    getCardType: (id: string, buildId?: BuildId): CardType | null => registryEntry(tables.cardRegistry, id, buildId)?.type ?? null,
    getCardColor: (id: string, buildId?: BuildId): string | null => registryEntry(tables.cardRegistry, id, buildId)?.color ?? null,
    getCardTypeVariants: (id: string, buildId?: BuildId): readonly CardType[] | null =>
      registryEntry(tables.cardRegistry, id, buildId)?.typeVariants ?? null,
    getCardCost: (id: string): CardCost | null => card(id)?.cost ?? null,
    getCardRarity: (id: string): CardRarity | null => card(id)?.rarity ?? null,
    isFullArtCard: (id: string): boolean => card(id)?.fullArt === true,
    getCardStarCost: (id: string): number | null => own(card(id)?.vars, "StarCost") ?? null,
    getCardDescription(id: string): string | null {
      const entry = card(id);
      if (!entry) return null;
      if (entry.description) return entry.description;
      return entry.keywords?.length ? entry.keywords.map((k) => `${k}.`).join("\n") : null;
    },
    getCardTextData(id: string): CardTextData | null {
      const entry = card(id);
      if (!entry) return null;
      return {
        descriptionRaw: entry.description_raw ?? null,
        vars: entry.vars ?? null,
        upgrade: entry.upgrade ?? null,
        keywords: entry.keywords ?? null,
      };
    },
    getCardOverride(id: string): CardOverride | null {
      const override = id.startsWith("_") ? undefined : own(tables.cardOverrides, id);
      return typeof override === "object" ? override : null;
    },
    getCardInfo(id: string, buildId?: BuildId): CardInfo {
      const entry = registryEntry(tables.cardRegistry, id, buildId);
      const info = { id: resolveRenamedId(id, buildId), name: getDisplayName(id, buildId), type: entry?.type ?? null, color: entry?.color ?? null };
      return withOriginal(info, id);
    },

    getRelicRarity: (id: string, buildId?: BuildId): RelicRarity | null => registryEntry(tables.relicRegistry, id, buildId)?.rarity ?? null,
    getRelicPool: (id: string, buildId?: BuildId): string | null => registryEntry(tables.relicRegistry, id, buildId)?.pool || null,
    getRelicInfo(id: string, buildId?: BuildId): RelicInfo {
      const entry = registryEntry(tables.relicRegistry, id, buildId);
      const info = { id: resolveRenamedId(id, buildId), name: getDisplayName(id, buildId), rarity: entry?.rarity ?? null, pool: entry?.pool || null };
      return withOriginal(info, id);
    },
    getRelicDescription: (id: string): string | null => own(mergedRelics, id)?.description ?? null,

    getPotionRarity: (id: string): PotionRarity | null => own(potionRarities, id) ?? own(potionRarities, id.toUpperCase()) ?? null,
    getPotionDescription: (id: string): string | null => potion(id)?.description ?? null,
    getPotionPool: (id: string): string | null => potion(id)?.pool ?? null,

    getEventName(id: string): string {
      if (!id) return "Unknown Event";
      return own(tables.events, id)?.name ?? getDisplayName(id);
    },

    getMonster: (id: string): Monster | null => monsterOf(id.replace(MONSTER_PREFIX, "")),
    /** The monsters of an encounter, each once in first-seen order; a monster id gives that monster alone. */
    getEncounterMonsters(id: string): Monster[] {
      const name = id.replace(ENCOUNTER_OR_MONSTER_PREFIX, "");
      const single = monsterOf(name);
      if (single) return [single];
      const encounter = own(monsterIndex.encounters, name);
      if (!encounter) return [];
      return [...new Set(encounter.monster_ids)].map(monsterOf).filter((m): m is Monster => m !== null);
    },
    getPower: (name: string): PowerEntry | null => own(mergedPowers, name) ?? null,

    /** Whether the beta-only part of the catalogue for that kind holds the entity. */
    isBetaEntity: (kind: string, id: string): boolean => {
      const part = own(tables.beta as Readonly<Record<string, Readonly<Record<string, unknown>> | undefined>>, kind);
      return part !== undefined && Object.hasOwn(part, id);
    },
  };
}

export type Catalogue = ReturnType<typeof createCatalogue>;
