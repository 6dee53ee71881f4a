import { describe, expect, it } from "vitest";
import { IMAGE_BASE, rarityColor, rarityTextClass } from "./constants";
import { badgeImageUrl, cardImageUrl, enchantmentImageUrl, monsterImageUrl, potionImageUrl, relicImageUrl } from "./images";

describe("picture addresses", () => {
  it("sit under the community site's image root, which defaults to its public address", () => {
    expect(IMAGE_BASE).toBe("https://spire-codex.com/static/images");
  });

  it.each([
    [cardImageUrl("CARD.ABRASIVE"), "/cards/abrasive.png"],
    [cardImageUrl("CARD.ABRASIVE", "skill"), "/cards/abrasive_skill.png"],
    [relicImageUrl("RELIC.YUMMY_COOKIE", "CHARACTER.SILENT"), "/relics/yummy_cookie_silent.png"],
    [relicImageUrl("RELIC.YUMMY_COOKIE", "defect"), "/relics/yummy_cookie_defect.png"],
    [relicImageUrl("RELIC.YUMMY_COOKIE", "CHARACTER.REGENT"), "/relics/yummy_cookie.png"],
    [relicImageUrl("RELIC.BURNING_BLOOD", "CHARACTER.SILENT"), "/relics/burning_blood.png"],
    [potionImageUrl("POTION.FIRE_POTION"), "/potions/fire_potion.png"],
    [enchantmentImageUrl("ENCHANTMENT.SHARP"), "/enchantments/sharp.png"],
    [badgeImageUrl("BADGE.SPEEDY"), "/badges/badge_speedy.png"],
    [badgeImageUrl("Speedy"), "/badges/badge_speedy.png"],
  ])("%s ends in %s", (url, path) => {
    expect(url).toBe(IMAGE_BASE + path);
  });

  it.each([
    [cardImageUrl("RELIC.ABRASIVE")],
    [cardImageUrl("CARD.")],
    [cardImageUrl("")],
    [relicImageUrl("CARD.ANCHOR")],
    [potionImageUrl("potion.fire")],
    [enchantmentImageUrl(null)],
    [badgeImageUrl("")],
    [badgeImageUrl("BADGE.")],
    [monsterImageUrl({})],
    [monsterImageUrl(null)],
  ])("an id of another kind or none gives no picture (%#)", (url) => {
    expect(url).toBeNull();
  });

  it("takes a monster's picture from the site's root, not the image folder", () => {
    expect(monsterImageUrl({ image_url: "/static/images/monsters/axebot.webp" })).toBe("https://spire-codex.com/static/images/monsters/axebot.webp");
  });
});

describe("rarity colours", () => {
  it.each([
    ["starter", "text-gray-400", "#9ca3af"],
    ["uncommon", "text-sky-300", "#7dd3fc"],
    ["elite", "text-amber-300", "#fcd34d"],
    ["event", "text-purple-300", "#c084fc"],
    ["ancient", "text-indigo-300", "#a5b4fc"],
    ["shop", "text-emerald-300", "#6ee7b7"],
    ["boss", "text-red-400", "#f87171"],
    ["mythic", "text-gray-400", "#9ca3af"],
    ["constructor", "text-gray-400", "#9ca3af"],
    [null, "text-gray-400", "#9ca3af"],
  ])("%s is %s / %s", (rarity, textClass, color) => {
    expect(rarityTextClass(rarity)).toBe(textClass);
    expect(rarityColor(rarity)).toBe(color);
  });
});
