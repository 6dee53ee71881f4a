// The page itself is not exported here: it is loaded with its route, apart from the main script.
export { MapNodeBadge } from "./MapNodeBadge";
export { MAP_NODE_STYLES, mapNodeStyle } from "./mapNodeStyles";
export { BadgeIcon, BadgeTooltip } from "./badges/BadgeIcon";
export { BADGES, BADGE_RARITY_CLASSES, describeBadge } from "./badges/badgeCatalogue";
export { MonsterHoverTooltip, MonsterTooltip, MonsterPreview, type MonsterLabels } from "./tooltips/MonsterTooltip";
export { CardHoverTooltip, CardTypePreview, RelicHoverTooltip, PotionHoverTooltip } from "./tooltips/hoverTooltips";
export type { Badge, MapPoint, Player, PlayerStats, RunDetail, RunSummary } from "./types";
export { killerType } from "./sections/nodes";
