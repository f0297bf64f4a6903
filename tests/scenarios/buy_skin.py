"""Coins earned by winning levels buy a skin in the shop; a skin the balance cannot cover is
refused, a shop video adds coins, and the save file's skin record holds the purchase."""
import json
import shutil
import sys
import tempfile

from sim import Sim, check, player_spheres

# Placements from `fulcrum-levels solve N`: (row sphere, plank slot) in order.
SOLUTIONS = [[(0, 1), (1, 5)], [(0, 1), (1, 4)]]
COINS_PER_WIN = 10
VIDEO_COINS = 25
PRICES = [0, 20, 40]


def win(sim, level, placements):
    check(sim.state()["level"]["id"] == level, f"level {level} is in play")
    for sphere, slot in placements:
        index = player_spheres(sim.state())[sphere]["index"]
        s = sim.place(index, slot=slot)
    check(s["level"]["fake"] == level + 1, f"winning level {level} advanced the number")
    sim.wait(3.5)  # the runner and the camera reach the next level


def skins(sim):
    sim.state()  # answered once every command before it has run
    return json.loads(sim.save_file()["skin_data"])


def item(purchased, selected, skin):
    return {"purchased": purchased, "selected": selected, "id": skin}


def buttons(sim):
    return {b["name"]: b for b in sim.state()["buttons"]}


data_dir = tempfile.mkdtemp(prefix="fulcrum-scenario-")
sim = Sim(sys.argv[1], data_dir=data_dir)
try:
    sim.send("frames 30")
    for level, placements in enumerate(SOLUTIONS):
        win(sim, level, placements)
        record = skins(sim)
        check(record["coins"] == COINS_PER_WIN * (level + 1), f"win {level + 1} earned its coins")
    check(record["items"][0] == item(True, True, 0), "the first skin is owned and worn")
    check(all(not i["purchased"] for i in record["items"][1:]), "the other skins are locked")

    sim.send("button ShopButton")
    sim.wait(0.5)
    s = sim.state()
    check(s["windows"] == ["ShopWindow"], "the shop opened")
    names = buttons(sim)
    check(all(f"Skin{i}" in names for i in range(6)), "the first three rows of skins show")
    check("ShopVideoButton" in names and "CloseButton" in names, "the video and close buttons show")

    sim.send("button Skin1")
    sim.wait(0.3)
    record = skins(sim)
    check(record["coins"] == 2 * COINS_PER_WIN - PRICES[1], "skin 1 was paid for")
    check(record["items"][:3] == [item(True, False, 0), item(True, True, 1), item(False, False, 2)],
          "skin 1 is owned and selected, skin 0 still owned")
    check(any(l["text"] == "Selected 1" for l in sim.state()["log"]), "the selection was logged")

    sim.send("button Skin2")  # 40 coins, the balance is 0
    sim.wait(0.3)
    check(skins(sim) == record, "a skin the balance cannot cover changes nothing")

    sim.send("button ShopVideoButton")
    sim.send("ads watch")
    sim.wait(0.5)
    check(skins(sim)["coins"] == record["coins"] + VIDEO_COINS, "the shop video earned coins")
    watched = [e for e in sim.state()["analytics"] if e["name"] == "watched_ad"]
    check(len(watched) == 1, "one watched video was reported")

    sim.send("button Skin0")  # owned: worn again for nothing
    sim.wait(0.3)
    record = skins(sim)
    check(record["items"][:2] == [item(True, True, 0), item(True, False, 1)], "the owned skin 0 is worn again")
    check(record["coins"] == VIDEO_COINS, "wearing an owned skin is free")

    sim.send("button CloseButton")
    sim.wait(0.5)
    check(sim.state()["windows"] == [], "the shop closed")
finally:
    sim.close()

# The next run starts from the saved record.
again = Sim(sys.argv[1], data_dir=data_dir)
try:
    again.send("frames 30")
    again.send("button ShopButton")
    again.wait(0.5)
    check("Skin1" in buttons(again), "the shop opens in the next run")
    record = skins(again)
    check(record["coins"] == VIDEO_COINS and record["items"][1] == item(True, False, 1),
          "the purchase and the balance survived the restart")
    print("1 passed, 0 failed")
finally:
    again.close()
    shutil.rmtree(data_dir, ignore_errors=True)
