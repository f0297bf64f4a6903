"""Stacking: a sphere dragged onto another sphere's top adds its mass to the stick below."""
import sys

from sim import Sim, check

sim = Sim(sys.argv[1])
try:
    sim.send("frames 30")
    # Level 0: two spheres of mass 2. Stack both on the right arm's stick of length 3.
    s = sim.place(0, slot=6)
    check(next(t for t in s["sticks"] if t["slot"] == 6)["mass"] == 2, "one sphere on slot 6")
    s = sim.place(1, on_sphere=0)
    stick = next(t for t in s["sticks"] if t["slot"] == 6)
    check(stick["mass"] == 4, f"the stack weighs 4 on slot 6, got {stick['mass']}")
    check(s["spheres"][1]["glued"] and s["spheres"][1]["stick"] == 6, "the upper sphere stands on the stack of slot 6")
    check(s["verdict"] == "right" and s["plank"]["angle"] < 0, "R = 12: the plank leans right")
    check(not s["debriefing"], "one arm only: no win")
    # Pressing the lower sphere of a stack does nothing.
    before = s["spheres"][0]["world"]
    sim.drag(s["spheres"][0]["screen"], [540, 1700])
    sim.wait(1.0)
    s = sim.state()
    check(s["spheres"][0]["world"] == before, "a sphere carrying another cannot be picked up")
    print("1 passed, 0 failed")
finally:
    sim.close()
