"""Every switch of the settings window pressed by name, and a language chosen from its list:
each change shows at once, and all of it is still there when the game starts again on the
same data."""
import json
import sys

from sim import Sim, check

TOGGLES = {
    "VibrationToggle": "vibration",
    "SoundToggle": "sound",
    "MusicToggle": "music",
    "NotificationsToggle": "push",
}


def button(state, name):
    return next((b for b in state["buttons"] if b["name"] == name), None)


def open_settings(sim):
    sim.send("button SettingsButton")
    sim.wait(0.5)
    s = sim.state()
    check(s["windows"] == ["SettingsWindow"], "the settings window opens: " + str(s["windows"]))
    for name in list(TOGGLES) + ["LanguageDropdown", "PrivacyButton", "AboutButton", "CloseButton"]:
        b = button(s, name)
        check(b is not None and b["interactable"], name + " is drawn and can be pressed")
    return s


def toggle_all(sim, expected):
    for name, key in TOGGLES.items():
        before = sim.state()["settings"][key]
        check(before == (not expected), f"{key} starts {'off' if expected else 'on'}")
        sim.send("button " + name)
        sim.send("frames 1")
        s = sim.state()
        check(s["settings"][key] == expected, f"{name} switches {key} to {expected}: " + str(s["settings"]))
        saved = json.loads(sim.save_file()["game_data"])
        field = {"vibration": "vibrationOn", "sound": "soundOn", "music": "musicOn", "push": "pushEnabled"}[key]
        check(saved[field] == expected, f"{key} is saved at once: " + str(saved))
    return sim.state()


def reminder_days(state):
    return [t[:10] for t in state["notifications"]]


binary = sys.argv[1]
first = Sim(binary)
data_dir = first.data_dir
try:
    first.send("frames 30")
    s = first.state()
    check(s["settings"] == {"music": True, "sound": True, "vibration": True, "push": True, "language": "English"},
          "a first start has every switch on, in the device's English: " + str(s["settings"]))
    check(len(s["notifications"]) == 14, "two weeks of reminders are pending: " + str(s["notifications"]))

    open_settings(first)
    s = toggle_all(first, False)
    check(s["notifications"] == [], "notifications off leaves no reminder pending: " + str(s["notifications"]))

    first.send("button LanguageDropdown")
    first.send("frames 2")
    check(button(first.state(), "Item2") is not None, "the open list shows its entries")
    first.send("button Item2")
    first.send("frames 5")
    s = first.state()
    check(s["settings"]["language"] == "French", "French is chosen: " + str(s["settings"]))
    check(s["windows"] == [] and s["hud"]["levelText"] == "Niveau 1",
          "the scene reloads in French: " + str(s["windows"]) + " " + s["hud"]["levelText"])
    check(s["settings"]["music"] is False and s["settings"]["push"] is False, "the reload keeps the switches")
    first.send("quit")
    first.proc.wait(timeout=30)

    second = Sim(binary, data_dir=data_dir, now="2026-12-26T09:30:00")
    try:
        second.send("frames 30")
        s = second.state()
        check(s["settings"] == {"music": False, "sound": False, "vibration": False, "push": False, "language": "French"},
              "every choice survived the restart: " + str(s["settings"]))
        check(s["hud"]["levelText"] == "Niveau 1", "the game starts in French: " + s["hud"]["levelText"])
        check(s["notifications"] == [], "no reminders are scheduled while they are off")

        open_settings(second)
        s = toggle_all(second, True)
        check(reminder_days(s) == [f"2026-12-{d}" for d in range(27, 32)] + [f"2027-01-{d:02d}" for d in range(1, 10)],
              "switched on, the two weeks from today are scheduled: " + str(s["notifications"]))
        check(all(t.endswith("T15:00:00") for t in s["notifications"]),
              "at the hour of the first start: " + str(s["notifications"]))
        second.send("quit")
        second.proc.wait(timeout=30)
    finally:
        second.close()

    third = Sim(binary, data_dir=data_dir, now="2026-12-26T10:00:00")
    try:
        third.send("frames 30")
        s = third.state()
        check(s["settings"] == {"music": True, "sound": True, "vibration": True, "push": True, "language": "French"},
              "switched back on, they stay on: " + str(s["settings"]))
    finally:
        third.close()
finally:
    first.close()
print("1 passed, 0 failed")
