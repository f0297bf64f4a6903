"""Plays fulcrum-sim through its command pipe, as the scenario tests and bots do."""
import json
import os
import shutil
import subprocess
import sys
import tempfile


class Sim:
    def __init__(self, binary, data_dir=None, now="2026-12-23T15:00:00", seed=1, extra=()):
        self.own_dir = data_dir is None
        self.data_dir = data_dir or tempfile.mkdtemp(prefix="fulcrum-scenario-")
        args = [binary, "--data-dir", self.data_dir, "--seed", str(seed), "--now", now, *extra]
        self.proc = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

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


def solution(binary, level):
    """The level tool's fewest-placement solution of a shipped level (its list index), as
    (row sphere, plank slot) steps, row spheres counted in list order; a step onto a slot that
    already holds spheres goes onto the top of its stack. `binary` is fulcrum-sim; the level
    tool stands beside it."""
    import re
    tool = os.path.join(os.path.dirname(binary), "fulcrum-levels")
    out = subprocess.run([tool, "solve", str(level)], capture_output=True, text=True, check=True).stdout
    return [(int(m[1]), int(m[2])) for m in re.finditer(r"^\d+\. row sphere (\d+) .*?-> slot (\d+)", out, re.M)]


def play_solution(sim, steps):
    """Plays (row sphere, slot) steps by drags, reading every place from the state document:
    onto the stick, or onto the top of the stack already on it."""
    s = sim.state()
    for row_index, slot in steps:
        s = sim.state()
        sphere = player_spheres(s)[row_index]["index"]
        stack = [x for x in s["spheres"] if x["stick"] == slot]
        if stack:
            top = min(stack, key=lambda x: x["screen"][1])
            s = sim.place(sphere, on_sphere=top["index"])
        else:
            s = sim.place(sphere, slot=slot)
    return s
