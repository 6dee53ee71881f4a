#!/usr/bin/env python3
"""Writes a corpus of synthetic run files of the real shape (solo and 2-4 player co-op,
0-3 acts, 2.8 KB to 250 KB, about 51 KB on average) into a folder, one <start_time>.run
per run. Deterministic for a given seed, so figures from different days compare."""
import argparse
import json
import os
import random

MIN_SIZE, MAX_SIZE, MEAN_SIZE = 2_800, 250_000, 51_000

CHARACTERS = ["CHARACTER.IRONCLAD", "CHARACTER.SILENT", "CHARACTER.DEFECT", "CHARACTER.REGENT", "CHARACTER.NECROBINDER"]
FIRST_ACTS = ["ACT.OVERGROWTH", "ACT.UNDERDOCKS"]
POINT_TYPES = (["monster"] * 2069 + ["rest_site"] * 1144 + ["unknown"] * 1086 + ["elite"] * 873 +
               ["ancient"] * 478 + ["treasure"] * 405 + ["boss"] * 371 + ["shop"] * 351)
ROOM_TYPE = {"monster": "monster", "elite": "elite", "boss": "boss", "rest_site": "rest_site", "shop": "shop",
             "treasure": "treasure", "unknown": "event", "ancient": "event"}
CARDS = ["CARD.%s" % n for n in ("STRIKE", "DEFEND", "BASH", "POMMEL_STRIKE", "ANGER", "HAVOC", "SHRUG_IT_OFF",
                                 "BLUDGEON", "INFLAME", "OFFERING", "NEUTRALIZE", "BACKFLIP", "ZAP", "COOLHEADED",
                                 "GLACIER", "FEED", "BARRICADE", "DEMON_FORM", "WHIRLWIND", "FIEND_FIRE")]
RELICS = ["RELIC.%s" % n for n in ("AKABEKO", "ANCHOR", "BAG_OF_PREPARATION", "LANTERN", "PEN_NIB", "VAJRA",
                                   "KUNAI", "SHURIKEN", "ORICHALCUM", "BRONZE_SCALES", "LEAD_PAPERWEIGHT")]
POTIONS = ["POTION.%s" % n for n in ("FIRE_POTION", "BLOCK_POTION", "STRENGTH_POTION", "SWIFT_POTION",
                                     "ENERGY_POTION", "FEAR_POTION", "BLOOD_POTION")]
ENCOUNTERS = ["ENCOUNTER.%s" % n for n in ("NIBBITS_WEAK", "SHRINKER_BEETLE_WEAK", "BYRDONIS_ELITE",
                                           "THE_KIN_BOSS", "FUZZY_WURM_CRAWLER", "SLIMES_NORMAL")]
EVENTS = ["EVENT.%s" % n for n in ("ABYSSAL_BATHS", "DROWNING_BEACON", "SUNKEN_STATUE", "TEA_MASTER")]
ANCIENTS = ["EVENT.NEOW", "EVENT.OROBAS", "EVENT.PAEL", "EVENT.TEZCATARA"]
REST = ["SMITH", "HEAL", "COOK", "MEND", "DIG", "CLONE", "HATCH"]
BADGES = ["ELITE", "SPEEDY", "GLUTTON", "KACHING", "MONEY_MONEY", "HONED", "BIG_DECK"]
UNKNOWN_STAT_KEYS = ["potion_discarded", "bought_relics", "cards_enchanted", "cards_transformed", "bought_potions",
                     "bought_colorless", "relics_removed", "completed_quests", "downgraded_cards"]


def card(rng, floor):
    c = {"floor_added_to_deck": floor, "id": rng.choice(CARDS)}
    if rng.random() < 0.25:
        c["current_upgrade_level"] = 1
    if rng.random() < 0.05:
        c["enchantment"] = {"amount": rng.randint(1, 4), "id": "ENCHANTMENT.SHARP"}
    if rng.random() < 0.03:
        c["props"] = {"ints": [{"name": "Counter", "value": rng.randint(0, 9)}]}
    return dict(sorted(c.items()))


def text(kind, key):
    return {"key": key, "table": kind}


def stats(rng, pid, point_type, floor, state):
    s = state[pid]
    damage = rng.randint(0, 25) if point_type in ("monster", "elite", "boss") else 0
    s["hp"] = max(1, s["hp"] - damage)
    gained = rng.randint(10, 40) if point_type in ("monster", "elite") else 0
    s["gold"] += gained
    d = {"current_gold": s["gold"], "current_hp": s["hp"], "damage_taken": damage, "gold_gained": gained,
         "gold_lost": 0, "gold_spent": 0, "gold_stolen": 0, "hp_healed": 0, "max_hp": s["max_hp"],
         "max_hp_gained": 0, "max_hp_lost": 0, "player_id": pid}
    if point_type in ("monster", "elite", "boss"):
        offered = [{"card": card(rng, floor), "was_picked": False} for _ in range(3)]
        if rng.random() < 0.8:
            pick = rng.randrange(3)
            offered[pick]["was_picked"] = True
            d["cards_gained"] = [offered[pick]["card"]]
        d["card_choices"] = offered
        if rng.random() < 0.4:
            d["potion_choices"] = [{"choice": rng.choice(POTIONS), "was_picked": rng.random() < 0.7}]
        if rng.random() < 0.3:
            d["potion_used"] = [rng.choice(POTIONS)]
    if point_type in ("elite", "treasure", "boss"):
        d["relic_choices"] = [{"choice": rng.choice(RELICS), "was_picked": True}]
    if point_type == "rest_site":
        choice = rng.choice(REST)
        d["rest_site_choices"] = [choice]
        if choice == "SMITH":
            d["upgraded_cards"] = [rng.choice(CARDS)]
        else:
            d["hp_healed"] = min(20, s["max_hp"] - s["hp"])
            s["hp"] += d["hp_healed"]
    if point_type == "shop":
        spent = min(s["gold"], rng.randint(40, 150))
        s["gold"] -= spent
        d["gold_spent"] = spent
        d["current_gold"] = s["gold"]
        d["cards_removed"] = [{"id": rng.choice(CARDS)}]
    if point_type == "unknown":
        d["event_choices"] = [{"title": text("events", "%s.pages.INITIAL.options.OPTION_%d.title"
                                             % (rng.choice(EVENTS)[6:], rng.randint(1, 3))),
                               "variables": {"Gold": {"type": "DynamicString", "decimal_value": rng.randint(0, 99),
                                                      "bool_value": False, "string_value": ""},
                                             "Damage": {"type": "DynamicString", "decimal_value": rng.randint(0, 9),
                                                        "bool_value": False, "string_value": ""}}}]
    if point_type == "ancient":
        picks = rng.sample(RELICS, 3)
        d["ancient_choice"] = [{"TextKey": r[6:], "title": text("relics", r[6:] + ".title"), "was_chosen": i == 0}
                               for i, r in enumerate(picks)]
    if rng.random() < 0.1:
        d[rng.choice(UNKNOWN_STAT_KEYS)] = []
    return dict(sorted(d.items()))


def map_point(rng, point_type, floor, ids, state):
    room = {"monster_ids": [], "room_type": ROOM_TYPE[point_type], "turns_taken": 0}
    if point_type in ("monster", "elite", "boss"):
        room["model_id"] = rng.choice(ENCOUNTERS)
        room["monster_ids"] = ["MONSTER.M%d" % rng.randint(1, 40) for _ in range(rng.randint(1, 3))]
        room["turns_taken"] = rng.randint(2, 12)
    elif point_type == "unknown":
        room["model_id"] = rng.choice(EVENTS)
    elif point_type == "ancient":
        room["model_id"] = rng.choice(ANCIENTS)
    rooms = [dict(sorted(room.items()))]
    return {"map_point_type": point_type, "player_stats": [stats(rng, pid, point_type, floor, state) for pid in ids],
            "rooms": rooms}


def player(rng, pid, floors):
    # A run abandoned before its first node still has the starting deck and relic.
    deck = [card(rng, rng.randint(1, max(1, floors))) for _ in range(10 if floors == 0 else rng.randint(10, 30 + floors // 2))]
    relics = [dict(sorted({"floor_added_to_deck": rng.randint(1, max(1, floors)), "id": r}.items()))
              for r in rng.sample(RELICS, 1 if floors == 0 else rng.randint(1, 8))]
    potions = [{"id": rng.choice(POTIONS), "slot_index": i} for i in range(rng.randint(0, 3))]
    badges = [{"id": b, "rarity": rng.choice(["bronze", "silver"])} for b in rng.sample(BADGES, rng.randint(0, 3))]
    return {"badges": badges, "character": rng.choice(CHARACTERS), "deck": deck, "id": pid,
            "max_potion_slot_count": 3, "potions": potions, "relics": relics}


def target_size(rng):
    # A log-normal around the observed mean, kept inside the observed range.
    while True:
        size = int(rng.lognormvariate(10.55, 0.75))
        if MIN_SIZE <= size <= MAX_SIZE:
            return size


def run_file(rng, start_time):
    coop = rng.random() < 0.15
    count = rng.randint(2, 4) if coop else 1
    ids = [76561197960265728 + rng.randrange(1 << 32) for _ in range(count)] if coop else [1]
    target = target_size(rng)
    # Per-point bytes grow with the party; the first estimate is refined after one pass.
    per_point = 1_400 + 1_050 * (count - 1)
    points = max(0, (target - 2_500 * count) // per_point)
    acts = min(3, -(-points // 17)) if points else 0
    state = {pid: {"hp": 80, "max_hp": 80, "gold": 99} for pid in ids}
    history, floor = [], 0
    for act in range(acts):
        lst = []
        for i in range(points // acts + (1 if act < points % acts else 0)):
            floor += 1
            kind = "ancient" if i == 0 else rng.choice(POINT_TYPES)
            lst.append(map_point(rng, kind, floor, ids, state))
        history.append(lst)
    won = acts == 3 and rng.random() < 0.35
    abandoned = not won and rng.random() < 0.2
    run = {"acts": [rng.choice(FIRST_ACTS), "ACT.HIVE", "ACT.GLORY"], "ascension": rng.randint(0, 10),
           "build_id": rng.choice(["v0.98.0", "v0.99.1", "v0.102.0"]), "game_mode": rng.choice(["standard"] * 9 + ["daily"]),
           "killed_by_encounter": "NONE.NONE" if won else rng.choice(ENCOUNTERS), "killed_by_event": "NONE.NONE",
           "map_point_history": history,
           "modifiers": [{"id": "MODIFIER.HOARDER"}] if rng.random() < 0.1 else [],
           "platform_type": "steam", "players": [player(rng, pid, floor) for pid in ids],
           "run_time": rng.randint(300, 5400), "schema_version": rng.choice([8, 9]),
           "seed": "".join(rng.choice("ABCDEFGHJKLMNPQRSTUVWXYZ0123456789") for _ in range(10)),
           "start_time": start_time, "was_abandoned": abandoned, "win": won}
    text = json.dumps(run, indent=2)
    while len(text) > MAX_SIZE and history:
        history[-1].pop()
        if not history[-1]:
            history.pop()
        text = json.dumps(run, indent=2)
    return text


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("folder")
    parser.add_argument("--count", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=20250301)
    args = parser.parse_args()
    os.makedirs(args.folder, exist_ok=True)
    rng = random.Random(args.seed)
    start, total, sizes = 1_740_000_000, 0, []
    for _ in range(args.count):
        start += rng.randint(600, 86_400)
        text = run_file(rng, start)
        with open(os.path.join(args.folder, "%d.run" % start), "w", encoding="ascii", newline="\n") as f:
            f.write(text)
        sizes.append(len(text))
        total += len(text)
    print("corpus: %d files, %.1f MB, %.1f KB average, %.1f KB to %.1f KB" % (
        args.count, total / 1e6, total / args.count / 1e3, min(sizes) / 1e3, max(sizes) / 1e3))


if __name__ == "__main__":
    main()
