"""The player's back (Esc, the browser's Back button) and what a screen reader is told.

Back closes the window on top as a tap beside it would, and does nothing else: with no window
open it changes nothing, and a lost level's window (left only by its restart) stays. The reader
hears each level's number as it begins, its win and its loss, in the player's language."""
import json
import os
import shutil
import sys
import tempfile

from sim import Sim, assets_with_levels, check


# Two levels of a file of its own, so that the shipped curve may change around them: two
# spheres of mass 2 (one on each arm's middle stick wins), then masses 4 and 6 with a bomb under
# the left end.
WIN_LEVEL_DATA = {
    "uid": "pair", "randomized": False, "rndAmount": 0, "disbalanced": False, "randomDisbalance": False,
    "disbalancedSpheres": [], "spheres": [{"ballTemplate": "Sphere2", "ballAmount": 2}],
    "sticks": [True, True, True, True, True, True, True],
}
BOMB_LEVEL_DATA = {
    "uid": "bomb_fixture", "randomized": False, "rndAmount": 0, "disbalanced": False, "randomDisbalance": False,
    "disbalancedSpheres": [], "spheres": [{"ballTemplate": "Sphere4", "ballAmount": 1},
                                          {"ballTemplate": "Sphere6", "ballAmount": 1}],
    "sticks": [True, True, True, True, True, True, True], "bombPositions": [{"x": -3.3, "y": 0.3, "z": 0.0}],
}
BOMB_LEVEL = 1
ASSETS = assets_with_levels([WIN_LEVEL_DATA, BOMB_LEVEL_DATA])
ENV = dict(os.environ, FULCRUM_ASSETS=ASSETS)


def saved_at(level, language):
    data_dir = tempfile.mkdtemp(prefix="fulcrum-scenario-")
    record = {"currentLevel": level, "vibrationOn": False, "soundOn": True, "musicOn": True,
              "chestProgress": 0.0, "fakeLevel": level, "pushEnabled": True, "pushHour": 12,
              "localization": language}
    with open(os.path.join(data_dir, "SettingsData.json"), "w") as f:
        json.dump({"game_data": json.dumps(record)}, f)
    return data_dir


def reader(state):
    return state["screenReader"]


binary = sys.argv[1]

sim = Sim(binary, env=ENV)
try:
    sim.send("frames 30")
    s = sim.state()
    check(reader(s) == {"language": "en", "announced": ["Level 1"]}, "the first level is announced: " + str(reader(s)))

    before = s
    sim.send("back")
    sim.send("frames 30")
    s = sim.state()
    check(s["windows"] == [] and s["level"] == before["level"] and s["phase"] == "playing",
          "back with no window open changes nothing")

    sim.send("button SettingsButton")
    sim.send("back")  # at once, while the window still grows in
    sim.send("wait 0.6")
    s = sim.state()
    check(s["windows"] == [], "back closes a window even as it opens: " + str(s["windows"]))

    sim.send("button SettingsButton")
    sim.send("wait 0.6")
    check(sim.state()["windows"] == ["SettingsWindow"], "the settings open again")
    sim.send("back")
    sim.send("back")  # one window, two backs: the second finds none
    sim.send("wait 0.6")
    s = sim.state()
    check(s["windows"] == [] and s["phase"] == "playing", "back closed the settings, the level plays on")

    sim.place(0, slot=1)
    sim.place(1, slot=5)
    sim.wait(4)  # the runner and the camera go on to the next level
    s = sim.state()
    check(s["level"]["fake"] == 1 and s["phase"] == "playing", "the first level is won")
    check(reader(s)["announced"] == ["Level 1", "Level 1 complete!", "Level 2"],
          "the win and the next level are announced: " + str(reader(s)["announced"]))
finally:
    sim.close()

data_dir = saved_at(BOMB_LEVEL, "Chinese")
sim = Sim(binary, data_dir=data_dir, env=ENV)
try:
    sim.send("frames 30")
    s = sim.state()
    number = BOMB_LEVEL + 1
    check(reader(s) == {"language": "zh-Hans", "announced": [f"关卡 {number}"]},
          "a Chinese player hears Chinese, and the page reads it as Chinese: " + str(reader(s)))
    sim.place(0, slot=2)
    s = sim.place(1, slot=1)  # into the bomb
    check(s["loseActivated"], "the bomb lost the level")
    check(reader(s)["announced"][-1] == f"关卡 {number} 失败，再试一次。", "the loss is announced: " + str(reader(s)))
    sim.wait(3)  # the plank falls, then the debriefing opens
    lost_windows = sim.state()["windows"]
    check(len(lost_windows) == 1, "the lost level's window shows: " + str(lost_windows))
    sim.send("back")
    sim.send("wait 1")
    s = sim.state()
    check(s["windows"] == lost_windows and s["loseActivated"], "back leaves a lost level's window in place")
    print("1 passed, 0 failed")
finally:
    sim.close()
    shutil.rmtree(data_dir, ignore_errors=True)
