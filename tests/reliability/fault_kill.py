"""Fault injection: the game is killed (SIGKILL) at random moments while the bot wins levels and
the game saves after every win. After each kill the save file must be a whole JSON object whose
record is no older than the last save the bot saw completed, and the next start must play it.

    fault_kill.py FULCRUM_SIM [--kills N] [--seed S]
"""
import argparse
import json
import os
import random
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenarios"))
from sim import Sim  # noqa: E402

NOW = "2026-12-23T15:00:00"
# "autoplay: 12 won level 11, now level 12 shown 12": the win was saved before the line was written.
PROGRESS = re.compile(r"^autoplay: \d+ (?:won|skipped) level \d+, now level (\d+) shown (\d+)$")


def play_until_killed(sim, data_dir, seed, seconds):
    """Runs the bot, kills it after `seconds`; returns the shown level of the last save it saw."""
    proc = subprocess.Popen([sim, "--data-dir", data_dir, "--seed", str(seed), "--now", NOW, "--autoplay", "100000"],
                            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    confirmed, pending = None, b""
    deadline = time.monotonic() + seconds

    def take(chunk):
        nonlocal confirmed, pending
        pending += chunk
        *lines, pending = pending.split(b"\n")
        for line in lines:
            match = PROGRESS.match(line.decode(errors="replace"))
            if match:
                confirmed = int(match.group(2))

    while (left := deadline - time.monotonic()) > 0:
        ready, _, _ = select.select([proc.stderr], [], [], left)
        if not ready:
            break
        chunk = os.read(proc.stderr.fileno(), 65536)
        if not chunk:
            break
        take(chunk)
    proc.send_signal(signal.SIGKILL)
    proc.wait()
    take(proc.stderr.read())  # lines written before the kill: their saves had completed
    return confirmed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("sim")
    parser.add_argument("--kills", type=int, default=24)
    parser.add_argument("--seed", type=int, default=13)
    args = parser.parse_args()
    rng = random.Random(args.seed)
    data_dir = tempfile.mkdtemp(prefix="fulcrum-kill-")
    path = os.path.join(data_dir, "SettingsData.json")
    failures, saved, leftovers = [], 0, []
    try:
        for kill in range(args.kills):
            confirmed = play_until_killed(args.sim, data_dir, args.seed + kill, rng.uniform(0.05, 1.5))
            if confirmed is not None:
                saved = max(saved, confirmed)
            leftovers = sorted(n for n in os.listdir(data_dir) if ".tmp." in n)
            problem = None
            try:
                if not os.path.exists(path) and saved == 0:
                    # Killed before the first save: a fresh start is the right answer.
                    document = {}
                else:
                    with open(path) as f:
                        document = json.load(f)
                record = json.loads(document["game_data"]) if "game_data" in document else {"fakeLevel": 0}
                shown = max(record.get("fakeLevel", 0), record.get("currentLevel", 0))
                if shown < saved:
                    problem = f"the file holds shown level {shown}, older than the completed save of {saved}"
            except (OSError, ValueError, KeyError, TypeError) as error:
                problem = f"the save file is not a whole record: {error!r}"
                shown = None
            if os.path.exists(path + ".corrupt"):
                problem = problem or "a torn save file was set aside"
            if problem is None:
                start = Sim(args.sim, data_dir=data_dir, now=NOW, seed=kill)
                try:
                    start.send("frames 2")
                    state = start.state()
                finally:
                    start.close()
                errors = [l["text"] for l in state["log"] if l["level"] == "error"]
                if state["level"]["fake"] != shown or errors:
                    problem = f"the next start plays shown level {state['level']['fake']} of {shown}, errors {errors[:2]}"
            if problem:
                failures.append(f"kill {kill + 1}: {problem}")
                print("FAILED: " + failures[-1], file=sys.stderr)
        print(f"fault: {args.kills} kills, progress reached shown level {saved}; unfinished temporary files "
              f"left by kills during a write: {len(leftovers)} {leftovers[:4]}")
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)
    print(f"{0 if failures else 1} passed, {1 if failures else 0} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
