"""Three levels won in a row by drags open the rate window; five stars lead to the store page.
The fourth win opens no window any more and brings the first cross-promotion button."""
import json
import os
import sys

from sim import Sim, check, play_drags, solve

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "levels.json")
# The shortest wins of the first four levels, from `fulcrum-levels solve N`.
SOLUTIONS = [solve(sys.argv[1], level, LEVELS)[0] for level in range(4)]
STORE_LINK = "market://details?id=com.fulcrum.balance"


def protected_keys(save):
    """The tamper-checked entries live under numeric names only."""
    return [k for k in save if k.lstrip("-").isdigit()]


def win(sim, level, drags):
    s = sim.state()
    check(s["level"]["id"] == level, f"level {level} is in play")
    check(drags, f"the level tool solves level {level}")
    for s in play_drags(sim, drags):
        pass
    check(s["level"]["fake"] == level + 1, f"winning level {level} advanced the number")
    return s


sim = Sim(sys.argv[1])
try:
    sim.send("frames 30")
    for level, placements in enumerate(SOLUTIONS[:3]):
        s = win(sim, level, placements)
        save = sim.save_file()
        record = json.loads(save["game_data"])
        check(record["fakeLevel"] == level + 1, f"win {level + 1} was saved")
        check("lvl_passed" not in save and "offered_at" not in save, "protected entries keep their names hidden")
        check(len(protected_keys(save)) >= 2, "the win counter is stored with its check")
        ends = [e for e in sim.analytics_file() if e["name"] == "end_level"]
        check(len(ends) == level + 1, f"the analytics file holds {level + 1} end_level events")
        opens_rate = level + 1 >= 3
        check(s["debriefing"], f"win {level + 1}: the celebration is still on")
        check(("RateAppWindow" in s["windows"]) == opens_rate,
              f"at win {level + 1} the rate window is {'open' if opens_rate else 'closed'}")
        sim.wait(4)  # the runner and the camera reach the next level, and input comes back
        s = sim.state()
        check(("RateAppWindow" in s["windows"]) == opens_rate,
              f"after win {level + 1} the rate window is {'still open' if opens_rate else 'closed'}")

    names = [b["name"] for b in s["buttons"]]
    check(all(f"Star{i}" in names for i in range(1, 6)) and "LaterButton" in names, "five stars and Later show")
    check("CrossAdButton" not in names, "the promotion waits for a later level")
    sim.send("button Star5")
    sim.wait(1.0)
    check(sim.state()["opened"] == [], "the stars are still lighting up")
    sim.wait(0.8)
    s = sim.state()
    check(s["opened"] == [STORE_LINK], "five stars open the store page")
    check("RateAppWindow" not in s["windows"], "the rate window closed")
    rates = [e for e in s["analytics"] if e["name"] == "rate_app"]
    check(len(rates) == 1 and rates[0]["params"] == {"later": "False", "stars": 4}, "rate_app reports five stars")
    check(any(e["name"] == "rate_app" for e in sim.analytics_file()), "rate_app reached the analytics file")
    save = sim.save_file()
    check(len(protected_keys(save)) == 4, "the answer is stored beside the counter, both with checks")
    check("9999-12-31T23:59:59.9999999" in save.values(), "prompting has ended for good")

    # A fourth win: prompting is over, so the counter stays at 0 and no window opens; the
    # promotion starts with this win.
    sim.wait(3.5)
    s = win(sim, 3, SOLUTIONS[3])
    sim.wait(0.5)
    s = sim.state()
    check(s["windows"] == [], "no rate window after prompting ended")
    promo = [b for b in s["buttons"] if b["name"] == "CrossAdButton"]
    check(len(promo) == 1, "the fourth win shows the promotion button")
    sim.send("button CrossAdButton")
    sim.wait(0.3)
    s = sim.state()
    check(len(s["opened"]) == 2 and s["opened"][1].startswith("market://details?id=com.fulcrum."),
          "the promotion opens the promoted game's Android store page")
    clicks = [e for e in s["analytics"] if e["name"] == "crossAdClicked"]
    check(len(clicks) == 1 and clicks[0]["params"]["game"] in ("Stack Tower", "Color Drops", "Marble Loop"),
          "crossAdClicked names the promoted game")
    check(not any(b["name"] == "CrossAdButton" for b in s["buttons"]), "the pressed button is gone")
    check(any(e["name"] == "crossAdClicked" for e in sim.analytics_file()), "the click reached the analytics file")
    print("1 passed, 0 failed")
finally:
    sim.close()
