"""The level tool's shortest wins, played by pointer drags in the real scene: the game declares the
win at exactly the drag the solver ends on (no sooner, no later), with no bomb set off. Two levels
the placements alone would get wrong: one won by moving a placed sphere (three drags where
placements need more), and one won by a stack of five on one stick."""
import os
import shutil
import sys

from sim import Sim, assets_with_levels, check, play_drags, solve, start_on_level

MOVE_SHORTCUT = {
    # Two 2s balance on -2 and 2, but either one alone there tilts the plank onto a bomb: the
    # way is 2 on 1, 2 on -2, then the first one moved from 1 out to 2.
    "uid": "move_shortcut", "randomized": False, "rndAmount": 0, "disbalanced": False, "randomDisbalance": False,
    "disbalancedSpheres": [],
    "spheres": [{"ballTemplate": "Sphere2", "ballAmount": 2}, {"ballTemplate": "Sphere3", "ballAmount": 2},
                {"ballTemplate": "Sphere5", "ballAmount": 1}, {"ballTemplate": "Sphere6", "ballAmount": 1}],
    "sticks": [False, True, False, True, True, True, True],
    "bombPositions": [{"x": -3.3, "y": 0.65, "z": 0.0}, {"x": 3.45, "y": 0.65, "z": 0.0}],
}
TALL_STACK = {
    # Only -3 and 3 are shown and a 5 stands fixed on 3: five 1s stacked on -3 balance it.
    "uid": "tall_stack", "randomized": False, "rndAmount": 0, "disbalanced": True, "randomDisbalance": False,
    "disbalancedSpheres": [{"ballTemplate": "Sphere5", "ballAmount": 6}],
    "spheres": [{"ballTemplate": "Sphere1", "ballAmount": 5}],
    "sticks": [True, False, False, True, False, False, True],
}
LEVELS = [MOVE_SHORTCUT, TALL_STACK]



assets = assets_with_levels(LEVELS)
try:
    env = dict(os.environ, FULCRUM_ASSETS=assets)
    expected = {"move_shortcut": (3, "move"), "tall_stack": (5, "row")}
    for level, data in enumerate(LEVELS):
        drags, fewest = solve(sys.argv[1], level, os.path.join(assets, "levels.json"))
        want, kind = expected[data["uid"]]
        check(len(drags) == fewest == want, f"{data['uid']}: the solver wins in {want} drags, got {fewest}")
        check(drags[-1]["kind"] == kind, f"{data['uid']}: the last drag is a {kind}, got {drags[-1]['kind']}")
        if data["uid"] == "tall_stack":
            check(all(d["slot"] == 0 for d in drags), "tall_stack: all five go onto the stick of -3")
        sim = Sim(sys.argv[1], data_dir=start_on_level(level), env=env)
        try:
            sim.wait(3.0)  # the disbalance spheres glue and the plank takes its first tilt
            check(sim.state()["level"]["id"] == level, f"{data['uid']} is played")
            for done, s in enumerate(play_drags(sim, drags), start=1):
                check(not s["loseActivated"], f"{data['uid']}: drag {done} sets no bomb off")
                won = s["level"]["id"] != level
                check(won == (done == fewest), f"{data['uid']}: the game declares the win at drag {fewest}, "
                      f"not {done} (level now {s['level']['id']})")
        finally:
            sim.close()
            shutil.rmtree(sim.data_dir, ignore_errors=True)
    print("2 passed, 0 failed")
finally:
    shutil.rmtree(assets, ignore_errors=True)
