"""Rate-prompt states written in the save file's date-time spellings keep their meaning through a
run: "never again" to the tick (and the game's older whole-second spelling of it) keeps the prompt
shut whatever is won; a postponement stored as a local midnight with its zone's offset holds the
prompt for the rest of that day and lets it come back the next."""
import json
import os
import sys
import tempfile
from datetime import datetime

from sim import Sim, check, play_drags, solve

LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "levels.json")
# The shortest wins of the first four levels, from `fulcrum-levels solve N`.
SOLUTIONS = [solve(sys.argv[1], level, LEVELS)[0] for level in range(4)]
OFFERED_AT = "489117491"      # the entry names of "offered_at" and "_offered_at"
OFFERED_CHECK = "1451159034"
LVL_PASSED = "-647934403"
SALT = 0x47A2D1E9


def ticks(when):
    """100 ns units since 0001-01-01 of a wall-clock time."""
    delta = when - datetime(1, 1, 1)
    return (delta.days * 86400 + delta.seconds) * 10_000_000


def check_number(value_ticks):
    folded = (value_ticks & 0xFFFFFFFF) ^ (value_ticks >> 32)
    signed = folded - (1 << 32) if folded >= 1 << 31 else folded
    return signed ^ SALT


def start(stored, check_value, now="2026-12-23T15:00:00"):
    # The file is in place before the game starts: the game reads its save on its first frame.
    data_dir = tempfile.mkdtemp(prefix="fulcrum-scenario-")
    with open(os.path.join(data_dir, "SettingsData.json"), "w") as f:
        f.write(json.dumps({OFFERED_AT: stored, OFFERED_CHECK: check_value}, indent=2))
    sim = Sim(sys.argv[1], data_dir=data_dir, now=now)
    sim.own_dir = True  # removed with the game's close, as a folder of its own would be
    return sim


def win(sim, level):
    for _ in play_drags(sim, SOLUTIONS[level]):
        pass
    s = sim.state()
    check(s["level"]["fake"] == level + 1, f"level {level + 1} was won")
    return s


def play_four_wins(sim):
    """Wins levels 1 to 4; the rate window never shows."""
    sim.send("frames 30")
    for level in range(4):
        s = win(sim, level)
        check("RateAppWindow" not in s["windows"], f"win {level + 1}: the rate window stays shut")
        sim.wait(4)
        check("RateAppWindow" not in sim.state()["windows"], f"nor after win {level + 1}")


os.environ["TZ"] = "CET-1"  # a zone one hour east of universal time, without summer time
passed = 0

# "Never again", as the default writer spells the greatest date-time, and as older builds did.
for stored, value_ticks in (("9999-12-31T23:59:59.9999999", 3155378975999999999),
                            ("9999-12-31T23:59:59", 3155378975990000000)):
    check(stored != "9999-12-31T23:59:59.9999999" or check_number(value_ticks) == -1738553757,
          "the check number of the greatest date-time")
    sim = start(stored, check_number(value_ticks))
    try:
        play_four_wins(sim)
        save = sim.save_file()
        check(save[OFFERED_AT] == stored and save[OFFERED_CHECK] == check_number(value_ticks),
              f"{stored}: the answer is left as it was stored")
        check(save[LVL_PASSED] == 0, f"{stored}: no win counted")
        passed += 1
    finally:
        sim.close()

# Postponed today, at local midnight with the zone's offset: nothing today, prompting tomorrow.
sim = start("2026-12-23T00:00:00+01:00", check_number(ticks(datetime(2026, 12, 23))))
try:
    sim.send("frames 30")
    for level in range(3):
        s = win(sim, level)
        check("RateAppWindow" not in s["windows"], f"postponed today: win {level + 1} opens nothing")
        sim.wait(4)
    save = sim.save_file()
    check(save[LVL_PASSED] == 0, "the rest of the day counts nothing")
    sim.send("clock 2026-12-24T10:00:00")
    s = win(sim, 3)
    check("RateAppWindow" not in s["windows"], "the next day counts again from one")
    check(sim.save_file()[LVL_PASSED] == 1, "the next day's first win is counted")
    passed += 1
finally:
    sim.close()

print(f"{passed} passed, 0 failed")
