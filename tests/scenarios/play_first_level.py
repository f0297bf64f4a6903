"""A fresh start plays level 0 by pointer drags: one sphere per arm at equal moments wins."""
import json
import sys

from sim import Sim, check, player_spheres

sim = Sim(sys.argv[1])
try:
    # The first level is built before the first command is read.
    first = sim.state()
    check(len(player_spheres(first)) == 2 and len(first["sticks"]) == 6, "the first state shows level 0 built")
    sim.send("frames 30")
    s = sim.state()
    check(s["level"]["id"] == 0 and s["level"]["fake"] == 0, "a fresh start plays level 0")
    check(s["verdict"] == "balance" and not s["debriefing"], "the plank starts level and open for input")
    spheres = player_spheres(s)
    check(len(spheres) == 2 and all(x["mass"] == 2 for x in spheres), "level 0 gives two spheres of mass 2")

    s = sim.place(0, slot=1)
    check(next(t for t in s["sticks"] if t["slot"] == 1)["occupied"], "the dragged sphere holds stick 1")
    check(s["verdict"] == "left" and s["plank"]["angle"] > 0, "one sphere on the left tilts the plank left")
    check(s["spheres"][0]["glued"] and s["spheres"][0]["stick"] == 1, "the sphere glued to slot 1")

    s = sim.place(1, slot=5)
    check(s["verdict"] == "balance", "equal moments balance the plank")
    check(s["level"]["id"] == 1 and s["level"]["fake"] == 1, "the win advanced to the next level")
    starts = [e for e in s["analytics"] if e["name"] == "start_level"]
    ends = [e for e in s["analytics"] if e["name"] == "end_level"]
    check(len(starts) == 2 and len(ends) == 1, "one level ended and the next one started")
    check(ends[0]["params"] == {"level_number": 1, "success": "True", "skipped": "False"}, "end_level params")
    record = json.loads(sim.save_file()["game_data"])
    check(record["currentLevel"] == 1 and record["fakeLevel"] == 1, "the win was saved")
    check(len(sim.analytics_file()) == len(s["analytics"]), "every event reached the analytics file")
    print("1 passed, 0 failed")
finally:
    sim.close()
