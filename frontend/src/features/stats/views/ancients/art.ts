import { siteImageUrl } from "../../../../gameData";

/** The ancients the community site has pictures of; any other ancient's card goes without. */
const ANCIENTS_WITH_ART: ReadonlySet<string> = new Set(["DARV", "NEOW", "NONUPEIPE", "OROBAS", "PAEL", "TANX", "TEZCATARA", "VAKUU", "THE_ARCHITECT"]);

/** The Architect is drawn as a monster on the site; it has no separate portrait. */
const ARCHITECT_PATH = "/static/images/monsters/architect.webp";

export interface AncientArt {
  portrait: string;
  background: string;
}

const onSite = (path: string): string => siteImageUrl({ image_url: path }) ?? path;

export function ancientArt(ancientId: string): AncientArt | null {
  const bare = ancientId.replace(/^EVENT\./, "").toUpperCase();
  if (!ANCIENTS_WITH_ART.has(bare)) return null;
  if (bare === "THE_ARCHITECT") return { portrait: onSite(ARCHITECT_PATH), background: onSite(ARCHITECT_PATH) };
  const slug = bare.toLowerCase();
  return {
    portrait: onSite(`/static/images/misc/ancients/${slug}.webp`),
    background: onSite(`/static/images/misc/${slug}.webp`),
  };
}
