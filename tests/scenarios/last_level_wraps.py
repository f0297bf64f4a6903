"""The last authored level won by drags leads to the first level again while the level number
goes on rising; the save file holds both. The moves come from `fulcrum-levels solve`."""
import json
import os
import sys

from sim import Sim, check, play_drags, solve, start_on_level

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
LEVELS = os.path.join(ROOT, "assets", "levels.json")



with open(LEVELS) as f:
    count = len(json.load(f)["levels"])
last = count - 1
moves, _ = solve(sys.argv[1], last, LEVELS)
check(moves, f"the level tool solves level {last}")
sim = Sim(sys.argv[1], data_dir=start_on_level(last))
try:
    sim.wait(3.0)  # the disbalance spheres glue and the plank takes its first tilt
    s = sim.state()
    check(s["level"]["id"] == last and s["level"]["count"] == count, f"the last level ({last}) is played")
    for s in play_drags(sim, moves):
        pass
    check(not s["loseActivated"], "the solution misses every bomb")
    check(s["level"]["id"] == 0, f"after the last level the first comes again, got {s['level']['id']}")
    check(s["level"]["fake"] == count, f"the level number goes on rising to {count}, got {s['level']['fake']}")
    sim.wait(3.5)
    record = json.loads(sim.save_file()["game_data"])
    check(record["currentLevel"] == 0 and record["fakeLevel"] == count, f"the save holds level 0 and number {count}")
    print("1 passed, 0 failed")
finally:
    sim.close()
