"""The HUD's level label on a fresh start, through a win and after a restart of the game, and the
HUD buttons pressed by name."""
import os
import sys

from sim import Sim, check


def button(state, name):
    return next((b for b in state["buttons"] if b["name"] == name), None)


binary = sys.argv[1]
sim = Sim(binary)
try:
    sim.send("frames 30")
    s = sim.state()
    check(s["hud"] == {"levelText": "Level 1", "buttonsInteractable": True, "restartInteractable": True, "skipInteractable": True}, "a fresh start shows Level 1: " + str(s["hud"]))
    check(s["windows"] == [], "no window is open at start")
    for name in ("RestartButton", "SkipButton", "SettingsButton"):
        b = button(s, name)
        check(b is not None and b["interactable"], name + " is drawn and can be pressed")
        check(0 <= b["screen"][0] <= 1080 and 0 <= b["screen"][1] <= 1920, name + " is on the screen")

    sim.place(0, slot=1)
    s = sim.place(1, slot=5)
    check(s["level"]["fake"] == 1, "level 0 was won")
    check(s["hud"]["levelText"] == "Level 2", "the won level's successor is labelled: " + s["hud"]["levelText"])
    check(not s["hud"]["buttonsInteractable"], "the buttons rest while the runner crosses")
    sim.wait(3.5)
    s = sim.state()
    check(s["hud"]["buttonsInteractable"], "the buttons come back at the next level")

    sim.send("button RestartButton")
    sim.wait(1.5)
    s = sim.state()
    check(s["hud"]["levelText"] == "Level 2" and s["level"]["fake"] == 1, "a restart keeps the level number")

    sim.send("button SettingsButton")
    sim.wait(0.5)
    s = sim.state()
    check(s["windows"] == ["SettingsWindow"], "the settings button opens the settings window: " + str(s["windows"]))
    check(button(s, "CloseButton") is not None, "the settings window has a close button")
    sim.send("button CloseButton")
    sim.send("frames 2")
    s = sim.state()
    check(s["windows"] == [], "the close button closes it")
    answer = sim.ask("button NoSuchButton")
    check("error" in answer, "an unknown button is reported, not pressed")
    data_dir = sim.data_dir
    sim.send("quit")
    sim.proc.wait(timeout=30)

    again = Sim(binary, data_dir=data_dir)
    try:
        again.send("frames 30")
        s = again.state()
        check(s["hud"]["levelText"] == "Level 2", "the next start shows the saved level: " + s["hud"]["levelText"])
    finally:
        again.close()
finally:
    sim.close()

# A Russian device starts in Russian.
saved = os.environ.get("LANG")
os.environ["LANG"] = "ru_RU.UTF-8"
for name in ("LANGUAGE", "LC_ALL", "LC_MESSAGES"):
    os.environ.pop(name, None)
russian = Sim(binary)
if saved is None:
    os.environ.pop("LANG")
else:
    os.environ["LANG"] = saved
try:
    russian.send("frames 30")
    s = russian.state()
    check(s["hud"]["levelText"] == "Уровень 1", "a Russian device reads Уровень 1: " + s["hud"]["levelText"])
    check(s["settings"]["language"] == "Russian", "and holds Russian as its choice")
finally:
    russian.close()
print("1 passed, 0 failed")
