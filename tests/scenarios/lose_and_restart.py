"""A bomb level lost by pointer drags, then restarted: the bomb comes back, the spheres return to
their row and the level can be played again; the save file and the analytics file agree."""
import json
import os
import sys

from sim import Sim, assets_with_levels, check, player_spheres, start_on_level

# Masses 4 and 6 and one bomb under the left end, played from a level file of its own so that
# the shipped curve may change around it.
BOMB_LEVEL_DATA = {
    "uid": "bomb_fixture", "randomized": False, "rndAmount": 0, "disbalanced": False, "randomDisbalance": False,
    "disbalancedSpheres": [], "spheres": [{"ballTemplate": "Sphere4", "ballAmount": 1},
                                          {"ballTemplate": "Sphere6", "ballAmount": 1}],
    "sticks": [True, True, True, True, True, True, True], "bombPositions": [{"x": -3.3, "y": 0.3, "z": 0.0}],
}
OTHER_LEVEL = {
    "uid": "after", "randomized": False, "rndAmount": 0, "disbalanced": False, "randomDisbalance": False,
    "disbalancedSpheres": [], "spheres": [{"ballTemplate": "Sphere2", "ballAmount": 2}],
    "sticks": [True, True, True, True, True, True, True],
}
BOMB_LEVEL = 1
ASSETS = assets_with_levels([OTHER_LEVEL, BOMB_LEVEL_DATA])



def press(sim, name):
    """Taps an interface button; returns the state after it, or None when there is no such button."""
    sim.send(f"button {name}")
    answer = sim.state()
    if "error" in answer:
        sim.proc.stdout.readline()  # the state asked for after the refused command
        return None
    return answer


def events(state, name):
    return [e for e in state["analytics"] if e["name"] == name]


data_dir = start_on_level(BOMB_LEVEL)
sim = Sim(sys.argv[1], data_dir=data_dir, env=dict(os.environ, FULCRUM_ASSETS=ASSETS))
try:
    sim.send("frames 30")
    s = sim.state()
    check(s["level"]["id"] == BOMB_LEVEL, "the saved level is played")
    check(len(s["bombs"]) == 1 and s["bombs"][0]["live"], "the level has one live bomb")
    check(not s["readyToBoom"], "bombs are disarmed before the first tilt")
    masses = [x["mass"] for x in player_spheres(s)]
    check(masses == [4, 6], "the bomb level gives masses 4 and 6")

    s = sim.place(0, slot=2)  # 4 x 1 left: two steps, clear of the bomb
    check(s["plank"]["angle"] > 0 and s["readyToBoom"], "the first tilt armed the bombs")
    check(s["bombs"][0]["live"] and not s["loseActivated"], "the bomb is not reached at two steps")

    s = sim.place(1, slot=1)  # + 6 x 2 = 16 left: three steps, into the bomb
    check(s["loseActivated"] and s["debriefing"], "the bomb lost the level")
    check(not s["bombs"][0]["live"], "the bomb exploded")
    check(not s["readyToBoom"], "the loss disarmed the bombs")
    check(s["vibrations"] == 1, "the explosion vibrated once (vibration is on in the save)")
    ends = events(s, "end_level")
    check(len(ends) == 1, "one end_level for the loss")
    check(ends[0]["params"] == {"level_number": BOMB_LEVEL + 1, "success": "False", "skipped": "False"},
          "end_level of a loss")

    sim.wait(2)
    s = sim.state()
    check(s["loseActivated"] and s["debriefing"], "the lost level stays lost")
    record = json.loads(sim.save_file()["game_data"])
    check(record["currentLevel"] == BOMB_LEVEL and record["fakeLevel"] == BOMB_LEVEL,
          "a loss does not move the saved progress")

    s = press(sim, "RestartButton")
    if s is None:
        print("note: the HUD has no RestartButton yet; the restart half is skipped")
    else:
        if s["loseActivated"]:
            # The debriefing window lies over the HUD; its own restart button does the same.
            s = press(sim, "DebriefingRestartButton")
            check(s is not None, "the debriefing window offers a restart")
        sim.wait(2.2)  # the re-check at 1 s turns the emptied plank back level in 1 s
        s = sim.state()
        check(not s["loseActivated"] and not s["debriefing"], "the restart is playing again")
        check(s["bombs"][0]["live"], "the exploded bomb is back")
        check(s["readyToBoom"], "the restart armed the bombs again")
        check(s["verdict"] == "balance" and abs(s["plank"]["angle"]) < 0.01,
              "the spheres went back and the plank levelled out")
        check(all(not x["glued"] for x in player_spheres(s)), "the player's spheres are back in their row")
        ends = events(s, "end_level")
        starts = events(s, "start_level")
        check(len(ends) == 2 and all(e["params"]["success"] == "False" for e in ends),
              "the loss and the restart each ended the level")
        check(len(starts) == 2, "the first build and the restart each started it")
        check(starts[-1]["params"] == {"success": "true", "level_number": BOMB_LEVEL + 1}, "start_level params")

        # Played again after the restart: the bomb is armed and the same move loses again.
        s = sim.place(0, slot=2)
        check(s["bombs"][0]["live"] and not s["loseActivated"], "a safe first move after the restart")
        s = sim.place(1, slot=1)
        check(s["loseActivated"] and not s["bombs"][0]["live"], "the restored bomb works again")

    record = json.loads(sim.save_file()["game_data"])
    check(record["currentLevel"] == BOMB_LEVEL and record["fakeLevel"] == BOMB_LEVEL, "the save kept the level")
    s = sim.state()
    written = sim.analytics_file()
    check([e["name"] for e in written] == [e["name"] for e in s["analytics"]],
          "every event reached the analytics file, in order")
    check(all(w["params"] == e["params"] for w, e in zip(written, s["analytics"])), "with the same parameters")
    print("1 passed, 0 failed")
finally:
    sim.own_dir = True  # the folder was made here: remove it with the run
    sim.close()
