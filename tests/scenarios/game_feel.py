"""What the player is shown: the landing mark while dragging, the win chime at the balancing
drop, and a HUD whose buttons stay apart and on screen in every screen shape."""
import sys

from sim import Sim, check

binary = sys.argv[1]


def stick(state, slot):
    return next(t for t in state["sticks"] if t["slot"] == slot)["screen"]


def press_and_move(sim, start, end, steps=6):
    sim.send(f"down {start[0]} {start[1]}")
    sim.send("frames 2")
    for k in range(1, steps + 1):
        x = start[0] + (end[0] - start[0]) * k / steps
        y = start[1] + (end[1] - start[1]) * k / steps
        sim.send(f"move {x:.1f} {y:.1f}")
        sim.send("frames 2")


def landing_preview_is_where_the_release_lands():
    """Releases along the left arm, between and past its sticks: the slot the state names just
    before the release is the slot the sphere glues to, and null sends it back to its row."""
    s0 = Sim(binary, extra=("--screen", "540x960"))
    try:
        s0.send("wait 1")
        s = s0.state()
        left = stick(s, 0)
        pitch = (stick(s, 1)[0] - left[0])
    finally:
        s0.close()
    seen = set()
    for fraction, rise in ((-1.6, 0), (-0.6, 0), (-0.2, 0), (0.0, 0), (0.3, 0), (0.45, 0), (0.55, 0), (0.8, 0),
                           (1.0, 0), (1.3, 0), (1.5, 0), (2.0, 0), (2.4, 0), (1.0, 1.4), (3.2, 0)):
        sim = Sim(binary, extra=("--screen", "540x960"))
        try:
            sim.send("wait 1")
            s = sim.state()
            check(s["dragTarget"] is None, "nothing is dragged: no target")
            target = (left[0] + fraction * pitch, left[1] - rise * pitch)
            press_and_move(sim, s["spheres"][0]["screen"], target)
            before = sim.state()["dragTarget"]
            sim.send("up")
            sim.wait(1.3)
            after = sim.state()
            check(after["dragTarget"] is None, "released: no target")
            check(after["spheres"][0]["stick"] == before,
                  f"a release at {fraction:+.2f}, {rise} pitches from stick 0 lands on {after['spheres'][0]['stick']}, "
                  f"the preview said {before}")
            seen.add(before)
        finally:
            sim.close()
    check({0, 1, 2} <= seen, f"the releases reached every left stick (saw {seen})")
    check(None in seen, "some releases fell between or beyond the sticks")


def stack_top_and_win_chime():
    sim = Sim(binary, extra=("--screen", "540x960"))
    try:
        sim.send("wait 1")
        s = sim.place(0, slot=1)
        # The second sphere held over the first one's top: the target is the stack on slot 1.
        press_and_move(sim, s["spheres"][1]["screen"], s["spheres"][0]["top"])
        check(sim.state()["dragTarget"] == 1, "over a stack the target is the stack's slot")
        sim.send("up")
        sim.wait(1.3)
        s = sim.state()
        check(s["spheres"][1]["stick"] == 1, "the release stacked on slot 1")
    finally:
        sim.close()
    sim = Sim(binary, extra=("--screen", "540x960"))
    try:
        sim.send("wait 1")
        sim.place(0, slot=1)
        s = sim.state()
        check(not any("win" in name for name in s["sounds"]), "no win sound before the balance")
        sim.drag(s["spheres"][1]["screen"], stick(s, 5))
        sim.send("frames 20")  # the glue takes 0.2 s; the plank then turns for a second
        s = sim.state()
        wins = [name for name in s["sounds"] if "win" in name]
        check(len(wins) == 1, f"one win chime at the balancing drop (sounds: {s['sounds']})")
        check(s["level"]["id"] == 0, "the chime came before the level's own win timeline moved on")
        sim.wait(4)
        s = sim.state()
        check(s["level"]["id"] == 1, "the win timeline ran on as before")
        check(len([n for n in s["sounds"] if "win" in n]) == 1, "one chime per win")
    finally:
        sim.close()


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


SIZES = ["540x960", "390x844", "768x1024", "1280x720", "844x390", "900x2100", "2100x900", "1080x1920"]


def hud_stays_apart_on_every_screen():
    for size in SIZES:
        width, height = (int(v) for v in size.split("x"))
        sim = Sim(binary, extra=("--screen", size))
        try:
            sim.send("wait 1")
            # Sampled over a few seconds, so a pulsing button is caught at its largest too (and
            # the hint as it grows in and pulses).
            seen_hint = False
            for _ in range(12):
                s = sim.state()
                buttons = {b["name"]: b["rect"] for b in s["buttons"]}
                check({"RestartButton", "SkipButton", "SettingsButton", "ShopButton"} <= buttons.keys(),
                      f"{size}: the HUD's buttons are there")
                for name, r in buttons.items():
                    check(r[0] >= 0 and r[1] >= 0 and r[0] + r[2] <= width + 0.5 and r[1] + r[3] <= height + 0.5,
                          f"{size}: {name} {r} stays on the screen")
                names = sorted(buttons)
                for i, a in enumerate(names):
                    for b in names[i + 1:]:
                        check(not overlaps(buttons[a], buttons[b]), f"{size}: {a} and {b} overlap")
                for sphere in s["spheres"]:
                    x, y = sphere["screen"]
                    check(0 < x < width and 0 < y < height, f"{size}: a sphere at {x},{y} is on the screen")
                    for name, r in buttons.items():
                        check(not (r[0] <= x <= r[0] + r[2] and r[1] <= y <= r[1] + r[3]),
                              f"{size}: a sphere sits under {name}")
                radius = 0.4 * (stick(s, 5)[0] - stick(s, 4)[0])
                for line in s["hint"]:
                    r = line["rect"]
                    check(r[0] >= -0.5 and r[1] >= -0.5 and r[0] + r[2] <= width + 0.5 and r[1] + r[3] <= height + 0.5,
                          f"{size}: the hint line {line['name']} {r} stays on the screen")
                    for name, b in buttons.items():
                        check(not overlaps(r, b), f"{size}: the hint line {line['name']} {r} covers {name} {b}")
                    for sphere in s["spheres"]:
                        x, y = sphere["screen"]
                        disc = [x - radius, y - radius, 2 * radius, 2 * radius]
                        check(not overlaps(r, disc), f"{size}: the hint line {line['name']} {r} covers a sphere at {x},{y}")
                span = stick(s, 6)[0] - stick(s, 0)[0]
                # The plank is 7.2 units long, its outer sticks 6 apart.
                check(span * 7.2 / 6 >= 0.5 * width, f"{size}: the plank fills {span * 1.2 / width:.0%} of the width")
                seen_hint = seen_hint or bool(s["hint"])
                sim.wait(0.25)
            check(seen_hint, f"{size}: the first level shows its hint")
        finally:
            sim.close()


landing_preview_is_where_the_release_lands()
stack_top_and_win_chime()
hud_stays_apart_on_every_screen()
print("3 passed, 0 failed")
