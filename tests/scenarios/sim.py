"""Plays fulcrum-sim through its command pipe, as the scenario tests and bots do."""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile


class Sim:
    def __init__(self, binary, data_dir=None, now="2026-12-23T15:00:00", seed=1, extra=(), env=None):
        self.own_dir = data_dir is None
        self.data_dir = data_dir or tempfile.mkdtemp(prefix="fulcrum-scenario-")
        args = [binary, "--data-dir", self.data_dir, "--seed", str(seed), "--now", now, *extra]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1,
                                     env=env)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def ask(self, line):
        """Sends a command that prints and returns its JSON answer."""
        self.send(line)
        answer = self.proc.stdout.readline()
        if not answer:
            raise RuntimeError("fulcrum-sim ended before answering " + line)
        return json.loads(answer)

    def state(self):
        return self.ask("state")

    def wait(self, seconds):
        self.send(f"wait {seconds}")

    def drag(self, start, end, seconds=0.3):
        self.send(f"drag {start[0]} {start[1]} {end[0]} {end[1]} {seconds}")

    def place(self, sphere_index, slot=None, on_sphere=None):
        """Drags a sphere onto a plank stick or onto another sphere's top, then lets it settle."""
        s = self.state()
        sphere = s["spheres"][sphere_index]
        if on_sphere is not None:
            target = s["spheres"][on_sphere]["top"]
        else:
            target = next(t for t in s["sticks"] if t["slot"] == slot)["screen"]
        self.drag(sphere["screen"], target)
        self.wait(1.3)
        return self.state()

    def close(self):
        if self.proc.poll() is None:
            self.send("quit")
            self.proc.stdin.close()
            self.proc.wait(timeout=30)
        if self.own_dir:
            shutil.rmtree(self.data_dir, ignore_errors=True)

    def save_file(self):
        with open(os.path.join(self.data_dir, "SettingsData.json")) as f:
            return json.load(f)

    def analytics_file(self):
        path = os.path.join(self.data_dir, "analytics.jsonl")
        if not os.path.exists(path):
            return []
        with open(path) as f:
            return [json.loads(line) for line in f if line.strip()]


def check(condition, message):
    if not condition:
        print("FAILED: " + message, file=sys.stderr)
        sys.exit(1)


def player_spheres(state):
    return [s for s in state["spheres"] if s["draggable"]]


# One drag of `fulcrum-levels solve`: a row sphere placed, a placed sphere moved, or one taken back.
DRAG = re.compile(r"^\d+\. (row|move|take) sphere (\d+) .*?(?:-> slot (\d+) \([^)]*\), (on the stick|on top of sphere \d+ "
                  r"of the stack)|back to the row)", re.M)


def solve(driver, level, levels_file):
    """The level tool's shortest win of a level: its drags and the count it reports."""
    tool = os.path.join(os.path.dirname(os.path.abspath(driver)), "fulcrum-levels")  # beside the driver
    out = subprocess.run([tool, "solve", str(level), levels_file], capture_output=True, text=True, check=True).stdout
    drags = [{"kind": m.group(1), "sphere": int(m.group(2)), "slot": int(m.group(3)) if m.group(3) else None,
              "stacked": m.group(4) is not None and m.group(4) != "on the stick"} for m in DRAG.finditer(out)]
    count = re.search(r": (\d+) drags?\n", out)
    return drags, int(count.group(1)) if count else -1


def top_of_stack(state, slot):
    standing = [s for s in state["spheres"] if s["stick"] == slot and s["glued"]]
    return max(standing, key=lambda s: s["world"][1])["index"]


def play_drags(sim, drags):
    """Plays a solution's drags from the level's start by pointer drags; yields the state after each."""
    s = sim.state()
    row = player_spheres(s)
    home = {sphere["index"]: sphere["screen"] for sphere in row}
    for drag in drags:
        index = row[drag["sphere"]]["index"]
        if drag["kind"] == "take":
            sim.drag(sim.state()["spheres"][index]["screen"], home[index])  # let go over its row place
            sim.wait(1.3)
            s = sim.state()
        elif drag["stacked"]:
            s = sim.place(index, on_sphere=top_of_stack(sim.state(), drag["slot"]))
        else:
            s = sim.place(index, slot=drag["slot"])
        yield s


def assets_with_levels(levels):
    """A copy of the shipped assets (by links) whose level file holds the given levels."""
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
    folder = tempfile.mkdtemp(prefix="fulcrum-assets-")
    for name in os.listdir(root):
        if name != "levels.json":
            os.symlink(os.path.join(os.path.abspath(root), name), os.path.join(folder, name))
    with open(os.path.join(folder, "levels.json"), "w") as f:
        json.dump({"levels": levels}, f, indent=2)
    return folder


SHIPPED_LEVELS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "levels.json")


def play_shortest_win(sim, driver, level, levels_file=SHIPPED_LEVELS):
    """Plays the level tool's shortest win of the level in play (its list index) by pointer
    drags; returns the state after the last drag."""
    s = sim.state()
    for s in play_drags(sim, solve(driver, level, levels_file)[0]):
        pass
    return s


def start_on_level(level):
    """A data folder whose save file has reached `level`, as a player who got that far."""
    data_dir = tempfile.mkdtemp(prefix="fulcrum-scenario-")
    record = {"currentLevel": level, "vibrationOn": True, "soundOn": True, "musicOn": True,
              "chestProgress": 0.0, "fakeLevel": level, "pushEnabled": True, "pushHour": 12,
              "localization": "English"}
    with open(os.path.join(data_dir, "SettingsData.json"), "w") as f:
        json.dump({"game_data": json.dumps(record)}, f)
    return data_dir
