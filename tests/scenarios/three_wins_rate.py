"""Eight levels won in a row by drags open the rate window (a 150-level game asks after its
eighth counted win, not before); five stars lead to the store page. The promotion has shown
since the fifth win; the ninth win opens no window any more."""
import json
import sys

from sim import Sim, check, play_shortest_win

RATE_AFTER = 8
STORE_LINK = "market://details?id=com.fulcrum.balance"


def protected_keys(save):
    """The tamper-checked entries live under numeric names only."""
    return [k for k in save if k.lstrip("-").isdigit()]


def win(sim, level):
    s = sim.state()
    check(s["level"]["id"] == level, f"level {level} is in play")
    s = play_shortest_win(sim, sys.argv[1], level)
    check(s["level"]["fake"] == level + 1, f"winning level {level} advanced the number")
    return s


sim = Sim(sys.argv[1])
try:
    sim.send("frames 30")
    for level in range(RATE_AFTER):
        s = win(sim, level)
        save = sim.save_file()
        record = json.loads(save["game_data"])
        check(record["fakeLevel"] == level + 1, f"win {level + 1} was saved")
        check("lvl_passed" not in save and "offered_at" not in save, "protected entries keep their names hidden")
        check(len(protected_keys(save)) >= 2, "the win counter is stored with its check")
        ends = [e for e in sim.analytics_file() if e["name"] == "end_level"]
        check(len(ends) == level + 1, f"the analytics file holds {level + 1} end_level events")
        opens_rate = level + 1 >= RATE_AFTER
        check(s["debriefing"], f"win {level + 1}: the celebration is still on")
        check(("RateAppWindow" in s["windows"]) == opens_rate,
              f"at win {level + 1} the rate window is {'open' if opens_rate else 'closed'}")
        sim.wait(4)  # the runner and the camera reach the next level, and input comes back
        s = sim.state()
        check(("RateAppWindow" in s["windows"]) == opens_rate,
              f"after win {level + 1} the rate window is {'still open' if opens_rate else 'closed'}")

    names = [b["name"] for b in s["buttons"]]
    check(all(f"Star{i}" in names for i in range(1, 6)) and "LaterButton" in names, "five stars and Later show")
    check("CrossAdButton" in names, "the promotion has shown since the fifth win")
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

    # One win more: prompting is over, so the counter stays at 0 and no window opens; the
    # promotion shows its button after this win too.
    sim.wait(3.5)
    s = win(sim, RATE_AFTER)
    sim.wait(0.5)
    s = sim.state()
    check(s["windows"] == [], "no rate window after prompting ended")
    promo = [b for b in s["buttons"] if b["name"] == "CrossAdButton"]
    check(len(promo) == 1, "the promotion button shows")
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
