"""On every screen shape the tallest stack the shipped levels ask for stays in view, clear under
the level's label, while it is built: a phone turned sideways once lost the top three spheres of
the last level's stack of six off the top of the screen. The drags come from `fulcrum-levels
solve`; the last one wins, so the stack is looked at after each drag before it."""
import json
import sys

from sim import SHIPPED_LEVELS, Sim, check, play_drags, solve, start_on_level



def tallest_stack_level(binary):
    """The shipped level whose shortest win stacks the most spheres on one stick."""
    with open(SHIPPED_LEVELS) as f:
        count = len(json.load(f)["levels"])
    best = (0, None, None)
    for level in range(count - 10, count):
        drags, _ = solve(binary, level, SHIPPED_LEVELS)
        per_slot = {}
        for d in drags:
            if d["kind"] != "take":
                per_slot[d["slot"]] = per_slot.get(d["slot"], 0) + 1
        height = max(per_slot.values(), default=0)
        if height > best[0]:
            best = (height, level, drags)
    return best


height, level, drags = tallest_stack_level(sys.argv[1])
check(level is not None and height >= 4, f"a late level stacks at least 4 spheres (found {height})")
highest = {}
for screen in ("844x390", "1280x720", "768x1024", "390x844", "2100x900"):
    width, tall = map(int, screen.split("x"))
    sim = Sim(sys.argv[1], data_dir=start_on_level(level), extra=("--screen", screen))
    try:
        for step, s in enumerate(play_drags(sim, drags[:-1]), start=1):
            sim.wait(1.0)  # the view has followed the stack
            s = sim.state()
            label = s["hudRects"]["LevelPanel"]
            label_bottom = label[1] + label[3]
            for sphere in s["spheres"]:
                if not sphere["glued"]:
                    continue
                x, y = sphere["screen"]
                highest[screen] = min(highest.get(screen, tall), y)
                check(0 <= x <= width and label_bottom < y <= tall,
                      f"{screen}, level {level + 1}, drag {step}: a standing sphere's centre ({x:.0f}, {y:.0f}) "
                      f"is on screen under the label (bottom {label_bottom:.0f})")
    finally:
        sim.close()
check(len(highest) == 5, "standing spheres were looked at on every screen shape")
print(f"ok: level {level + 1}'s stack of {height} stays in view on every screen shape; highest centres: {highest}")
