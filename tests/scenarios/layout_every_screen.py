"""Every screen shape from 9:21 to 21:9, in every language: the windows keep their buttons whole
on the screen, apart and at touch size; the longest row of spheres lies without overlap, every
sphere whole and a comfortable grab; lever numbers are readable; and the HUD's pieces (level
label, coin counter, cross-promotion card, bomb tip, stuck player's hint, the start hint's lines
and the buttons) never overlap."""
import json
import os
import sys
import tempfile

from sim import Sim, assets_with_levels, check, play_shortest_win, player_spheres

binary = sys.argv[1]
SIZES = ["540x960", "390x844", "768x1024", "1280x720", "844x390", "900x2100", "2100x900", "1080x1920"]
LANGUAGES = ["English", "Russian", "French", "German", "Chinese"]
PHONE = "390x844"
MIN_SPHERE = 44  # CSS pixels across, on the phone
MIN_LEVER_DIGITS = 14
MIN_TOUCH = 44   # a window's control, its smaller side
HERE = os.path.dirname(os.path.abspath(__file__))
with open(os.path.join(HERE, "..", "..", "assets", "levels.json")) as f:
    LEVELS = json.load(f)["levels"]


def row_size(level):
    return level["rndAmount"] if level["randomized"] else sum(max(0, b["ballAmount"]) for b in level["spheres"])


LONGEST_ROW = max(range(len(LEVELS)), key=lambda i: (row_size(LEVELS[i]), -i))
FIRST_BOMB = next(i for i, level in enumerate(LEVELS) if level.get("bombPositions"))
# The windows each button belongs to, by the names the driver presses.
WINDOW_BUTTONS = {
    "SettingsWindow": ["VibrationToggle", "SoundToggle", "MusicToggle", "NotificationsToggle", "LanguageDropdown",
                       "PrivacyButton", "AboutButton", "CloseButton"],
    "AboutWindow": ["CloseButton"],
    "ShopWindow": ["ShopVideoButton", "CloseButton"] + [f"Skin{i}" for i in range(4)],
    "PopUpNotifyWindow": ["OkButton"],
    "DebriefingWindow": ["DebriefingRestartButton"],
    "RateAppWindow": [f"Star{i}" for i in range(1, 6)] + ["LaterButton"],
}


def screen_of(size):
    return tuple(int(v) for v in size.split("x"))


def overlaps(a, b):
    return a[0] < b[0] + b[2] - 0.5 and b[0] < a[0] + a[2] - 0.5 and a[1] < b[1] + b[3] - 0.5 and b[1] < a[1] + a[3] - 0.5


def inside(r, size):
    w, h = screen_of(size)
    return r[0] >= -0.5 and r[1] >= -0.5 and r[0] + r[2] <= w + 0.5 and r[1] + r[3] <= h + 0.5


BOMB_FIXTURE = assets_with_levels([{
    "uid": "bomb_fixture", "randomized": False, "rndAmount": 0, "disbalanced": False, "randomDisbalance": False,
    "disbalancedSpheres": [], "spheres": [{"ballTemplate": "Sphere4", "ballAmount": 2}], "sticks": [True] * 7,
    "bombPositions": [{"x": -3.3, "y": 0.35, "z": 0.0}]}])


def fresh(size, language, level, extra_save=None, assets=None):
    """A driver on a data folder holding `level` in `language`, its first level built from it."""
    data = tempfile.mkdtemp(prefix="fulcrum-layout-")
    record = {"currentLevel": level, "fakeLevel": level, "localization": language}
    save = {"game_data": json.dumps(record)}
    save.update(extra_save or {})
    with open(os.path.join(data, "SettingsData.json"), "w") as f:
        json.dump(save, f)
    env = dict(os.environ, FULCRUM_ASSETS=assets) if assets else None
    sim = Sim(binary, data_dir=data, extra=("--screen", size), env=env)
    sim.own_dir = True
    return sim


def hud_pieces(s):
    pieces = {b["name"]: b["rect"] for b in s["buttons"]}
    pieces.update(s["hudRects"])
    for line in s["hint"]:
        pieces["hint:" + line["name"]] = line["rect"]
    return pieces


def check_apart(pieces, size, what):
    names = sorted(pieces)
    for name in names:
        check(inside(pieces[name], size), f"{what}: {name} {pieces[name]} stays on the screen")
    for i, a in enumerate(names):
        for b in names[i + 1:]:
            check(not overlaps(pieces[a], pieces[b]), f"{what}: {a} {pieces[a]} and {b} {pieces[b]} overlap")


def row_and_levers(size, language):
    """The longest row at its start, with the start hint showing over it."""
    sim = fresh(size, language, LONGEST_ROW)
    try:
        sim.wait(1.2)
        s = sim.state()
        what = f"{size} {language} level {LONGEST_ROW + 1}"
        row = player_spheres(s)
        check(len(row) == row_size(LEVELS[LONGEST_ROW]), f"{what}: the row holds every sphere")
        for i, a in enumerate(row):
            check(inside(a["rect"], size), f"{what}: sphere {a['index']} {a['rect']} is whole on the screen")
            for b in row[i + 1:]:
                check(not overlaps(a["rect"], b["rect"]), f"{what}: spheres {a['index']} and {b['index']} overlap")
        if size == PHONE:
            smallest = min(r["rect"][2] for r in row)
            check(smallest >= MIN_SPHERE, f"{what}: a sphere is {smallest} px across, below {MIN_SPHERE}")
            for stick in s["sticks"]:
                if stick["active"]:
                    check(stick["mark"]["height"] >= MIN_LEVER_DIGITS,
                          f"{what}: the lever number of slot {stick['slot']} is {stick['mark']['height']} px tall")
        pieces = hud_pieces(s)
        check(any(k.startswith("hint:") for k in pieces), f"{what}: the start hint shows")
        check_apart(pieces, size, what)
        for name, r in pieces.items():
            for sphere in row:
                check(not overlaps(r, sphere["rect"]), f"{what}: {name} {r} covers sphere {sphere['index']}")
    finally:
        sim.close()


def crowded_hud(size, language):
    """The first bomb level after a win (the promotion's card shows) and 45 s of play: level
    label, coin counter, card, bomb tip, hint button and the bottom buttons all at once."""
    sim = fresh(size, language, FIRST_BOMB - 1)
    try:
        sim.wait(1)
        play_shortest_win(sim, binary, FIRST_BOMB - 1)
        sim.wait(4.5)
        sim.wait(46)
        s = sim.state()
        what = f"{size} {language} level {FIRST_BOMB + 1}"
        check(s["level"]["id"] == FIRST_BOMB, f"{what}: the bomb level is in play")
        pieces = hud_pieces(s)
        for name in ("CrossAdButton", "HintButton", "CoinCounter", "BombTipLine", "LevelPanel", "RestartButton",
                     "SkipButton", "SettingsButton", "ShopButton"):
            check(name in pieces, f"{what}: {name} shows")
        check_apart(pieces, size, what)
    finally:
        sim.close()


def window_buttons(s, window):
    names = WINDOW_BUTTONS[window]
    return {b["name"]: b["rect"] for b in s["buttons"] if b["name"] in names}


def check_window(sim, size, window, what):
    sim.wait(0.8)  # the opening animation ends
    s = sim.state()
    check(s["windows"] and s["windows"][-1] == window, f"{what}: {window} is open ({s['windows']})")
    buttons = window_buttons(s, window)
    for name in WINDOW_BUTTONS[window]:
        check(name in buttons, f"{what}: {window}'s {name} shows")
    check_apart(buttons, size, f"{what} {window}")
    for name, r in buttons.items():
        check(min(r[2], r[3]) >= MIN_TOUCH, f"{what}: {window}'s {name} {r} is smaller than a finger")
    return s


def windows(size, language):
    what = f"{size} {language}"
    sim = fresh(size, language, 0)
    try:
        sim.wait(1)
        sim.send("button SettingsButton")
        check_window(sim, size, "SettingsWindow", what)
        sim.send("button AboutButton")
        check_window(sim, size, "AboutWindow", what)
        sim.send("button CloseButton")
        sim.wait(0.5)
        sim.send("button ShopButton")
        check_window(sim, size, "ShopWindow", what)
        sim.send("button CloseButton")
        sim.wait(0.5)
        sim.send("ads unavailable")
        sim.send("button SkipButton")
        check_window(sim, size, "PopUpNotifyWindow", what)
        sim.send("button OkButton")
        sim.wait(0.5)
        # Eight wins in a row bring the rate window.
        for level in range(8):
            play_shortest_win(sim, binary, level)
            sim.wait(4.5 if level < 7 else 0.2)
        check_window(sim, size, "RateAppWindow", what)
    finally:
        sim.close()
    # A bomb set off, on a fixture level: a first sphere near the pivot tilts the plank two steps
    # (arming the bomb), a second far out tips it a third step down into the bomb.
    sim = fresh(size, language, 0, assets=BOMB_FIXTURE)
    try:
        sim.wait(1)
        row = player_spheres(sim.state())
        sim.place(row[0]["index"], slot=2)
        sim.place(row[1]["index"], slot=0)
        sim.wait(3)
        check(sim.state()["loseActivated"], f"{what}: the fixture's bomb went off")
        check_window(sim, size, "DebriefingWindow", what)
    finally:
        sim.close()


for size in SIZES:
    windows(size, "English")
    for language in LANGUAGES:
        row_and_levers(size, language)
        crowded_hud(size, language)
for language in LANGUAGES[1:]:
    windows(PHONE, language)
    windows("844x390", language)
print("1 passed, 0 failed")
