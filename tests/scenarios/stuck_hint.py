"""The stuck player's hint. It appears after 45 s on a level or after a restart; a tap spends 20
coins and shows one drag of a shortest win; following every drag it shows wins the level, from
the start and from a position the player has made worse. Too few coins open the shop (its
coin video); where no win is left the button says Restart and restarts, taking nothing. Its drags
come from the level solver and may move or take back a placed sphere."""
import json
import os
import sys
import tempfile

from sim import Sim, assets_with_levels, check, player_spheres

binary = sys.argv[1]
HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "..", "..", "assets", "levels.json")) as f:
    LEVELS = json.load(f)["levels"]
PRICE = 20


def fresh(level, coins, size="540x960"):
    data = tempfile.mkdtemp(prefix="fulcrum-hint-")
    skins = {"coins": coins, "items": [{"purchased": True, "selected": True, "id": 0}]}
    with open(os.path.join(data, "SettingsData.json"), "w") as f:
        json.dump({"game_data": json.dumps({"currentLevel": level, "fakeLevel": level}),
                   "skin_data": json.dumps(skins)}, f)
    sim = Sim(binary, data_dir=data, extra=("--screen", size))
    sim.own_dir = True
    return sim


def offer(sim):
    return sim.state()["stuckHint"]["offer"]


def follow(sim, showing):
    """Drags the sphere the hint shows to where its arrow ends: a stick, a stack's top, or (a
    take-back) its row place."""
    s = sim.state()
    sphere = s["spheres"][showing["sphere"]]
    if showing["kind"] != "takeBack":
        stack = [x for x in s["spheres"] if x["stick"] == showing["slot"] and x["index"] != sphere["index"]]
        check(len(stack) == showing["height"], f"the hint's height {showing['height']} is the stack's {len(stack)}")
    sim.drag(sphere["screen"], showing["to"])
    sim.wait(1.3)


def play_by_hints(sim, level, coins):
    """Asks for a hint and follows it until the level is won; returns the drags it took."""
    drags = 0
    while sim.state()["level"]["id"] == level:
        check(drags < 12, f"level {level}: still not won after {drags} hinted drags")
        check(offer(sim) == "hint", f"level {level}: the hint is offered ({sim.state()['stuckHint']})")
        sim.send("button HintButton")
        sim.wait(0.3)
        s = sim.state()
        showing = s["stuckHint"]["showing"]
        check(showing is not None, f"level {level}: a tap shows a drag")
        coins -= PRICE
        check(s["coins"] == coins, f"the hint cost {PRICE} coins ({s['coins']} left, {coins} expected)")
        if drags == 0:
            first_moves = showing["moves"]
        follow(sim, showing)
        drags += 1
    check(drags == first_moves, f"level {level}: won in {drags} drags, the first hint's shortest win")
    return drags


# Followed from the start of a few levels (one with fixed spheres, one with bombs), the hint wins.
fixed_level = next(i for i, l in enumerate(LEVELS) if l.get("disbalanced") and l.get("disbalancedSpheres"))
bomb_level = next(i for i, l in enumerate(LEVELS) if l.get("bombPositions"))
for level in (0, 5, fixed_level, bomb_level):
    sim = fresh(level, 200)
    try:
        sim.wait(1)
        check(offer(sim) == "none", f"level {level}: no hint before the player is stuck")
        sim.wait(43)
        check(offer(sim) == "none", f"level {level}: no hint at 45 s less a second")
        sim.wait(1.5)
        play_by_hints(sim, level, 200)
        sim.wait(4)
        check(offer(sim) == "none", "the next level starts without the hint")
    finally:
        sim.close()

# A restart brings the hint at once; followed from a position the player made first (a sphere
# on a stick of their own choosing) it still wins, if a win is left from there.
sim = fresh(5, 200)
try:
    sim.wait(1)
    sim.send("button RestartButton")
    sim.wait(1.5)
    check(offer(sim) == "hint", "a restart of the level offers the hint")
    sim.send("button HintButton")
    sim.wait(0.3)
    check(sim.state()["stuckHint"]["showing"] is not None, "the hint shows a drag after the restart")
    sim.send("tap 5 5")  # the next touch ends the showing
    sim.wait(0.3)
    check(sim.state()["stuckHint"]["showing"] is None, "a touch ends the showing")
    # The player goes their own way first (a sphere on the far right stick); the hints still win.
    s = sim.place(player_spheres(sim.state())[0]["index"], slot=6)
    if s["level"]["id"] == 5:
        play_by_hints(sim, 5, 200 - PRICE)
    check(sim.state()["level"]["fake"] == 6, "the hints won from the player's own position")
finally:
    sim.close()

# Too few coins: the shop opens, and nothing is spent.
sim = fresh(0, PRICE - 1)
try:
    sim.wait(46)
    sim.send("button HintButton")
    sim.wait(0.8)
    s = sim.state()
    check(s["windows"] == ["ShopWindow"], f"too few coins open the shop ({s['windows']})")
    check("ShopVideoButton" in [b["name"] for b in s["buttons"]], "the shop offers its coin video")
    check(s["coins"] == PRICE - 1 and s["stuckHint"]["showing"] is None, "nothing was spent or shown")
finally:
    sim.close()

# No win left: a fixture level of one sphere can never load both arms. The hint says Restart,
# costs nothing, and restarts the level.
lonely = {"uid": "lonely", "randomized": False, "rndAmount": 0, "disbalanced": False, "randomDisbalance": False,
          "disbalancedSpheres": [], "spheres": [{"ballTemplate": "Sphere2", "ballAmount": 1}], "sticks": [True] * 7}
data = tempfile.mkdtemp(prefix="fulcrum-hint-")
with open(os.path.join(data, "SettingsData.json"), "w") as f:
    json.dump({"skin_data": json.dumps({"coins": 200, "items": [{"purchased": True, "selected": True, "id": 0}]})}, f)
sim = Sim(binary, data_dir=data, env=dict(os.environ, FULCRUM_ASSETS=assets_with_levels([lonely])))
sim.own_dir = True
try:
    sim.wait(1)
    sim.place(player_spheres(sim.state())[0]["index"], slot=0)
    sim.wait(46)
    sim.send("button HintButton")
    sim.wait(0.3)
    s = sim.state()
    check(s["stuckHint"]["offer"] == "restart", f"no win left: the hint says Restart ({s['stuckHint']})")
    check(s["coins"] == 200, "saying so costs nothing")
    check(any(b["name"] == "HintButton" for b in s["buttons"]), "the button stays to restart with")
    sim.send("button HintButton")
    sim.wait(1.5)
    s = sim.state()
    check(all(x["stick"] is None for x in player_spheres(s)), "the press restarted the level")
finally:
    sim.close()
print("1 passed, 0 failed")
