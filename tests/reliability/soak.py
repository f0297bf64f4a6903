"""Soak: the autoplay bot plays many levels in one process; memory must level off, the pools
must stay within what the largest level needs, no error may be logged, and the save file must
bring a new start back to the level reached.

    soak.py FULCRUM_SIM [--levels N] [--seed S] [--keep DIR]
"""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenarios"))
from sim import Sim  # noqa: E402

MEMORY_TOLERANCE = 0.05  # resident memory at the end against after the first 100 levels
# A driven run keeps what happened since its start (analytics events, sounds started): a few
# hundred bytes a level, which is no leak. A leaked level (its objects) is tens of KB.
GROWTH_FLOOR_KB = 256
NOW = "2026-12-23T15:00:00"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("sim")
    parser.add_argument("--levels", type=int, default=300)
    parser.add_argument("--seed", type=int, default=7)
    parser.add_argument("--keep", help="play in this data folder and keep it")
    args = parser.parse_args()
    data_dir = args.keep or tempfile.mkdtemp(prefix="fulcrum-soak-")
    os.makedirs(data_dir, exist_ok=True)
    failures = []

    def check(condition, message):
        if not condition:
            failures.append(message)
            print("FAILED: " + message, file=sys.stderr)

    try:
        started = time.monotonic()
        run = subprocess.run(
            [args.sim, "--data-dir", data_dir, "--seed", str(args.seed), "--now", NOW, "--autoplay", str(args.levels)],
            stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=3600)
        seconds = time.monotonic() - started
        lines = [line for line in run.stdout.splitlines() if line.strip()]
        check(run.returncode == 0 and lines, f"the bot ended with {run.returncode}: {run.stderr[-2000:]}")
        if not lines:
            return report(failures)
        summary = json.loads(lines[-1])
        print(f"soak: {summary['levels']} levels in {seconds:.1f} s: {summary['wins']} won, {summary['skips']} skipped, "
              f"{summary['restarts']} restarts, {summary['losses']} losses, {summary['missedDrags']} drops missed, "
              f"{summary['skippedAfterMisses']} skipped after misses {summary['misses']}; reached level {summary['reached']}")
        check(summary["levels"] == args.levels, f"played {summary['levels']} of {args.levels} levels: {summary['stuck']}")
        check(summary["errors"] == 0, f"{summary['errors']} error lines, first: {summary['firstErrors']}")
        check(summary["driverErrors"] == 0, f"{summary['driverErrors']} driver commands refused")
        # Growth is what a leak shows; the allocator handing pages back makes resident memory shrink.
        for key, what in (("residentKb", "resident memory"), ("heapKb", "live heap")):
            memory = summary[key]
            if memory["at100"] is None:
                continue
            growth = (memory["end"] - memory["at100"]) / memory["at100"]
            print(f"soak: {what} {memory['at100']} KB after 100 levels, {memory['end']} KB at the end "
                  f"({growth * 100:+.2f} %)")
            check(growth <= MEMORY_TOLERANCE or memory["end"] - memory["at100"] <= GROWTH_FLOOR_KB, f"{what} grew by {growth * 100:+.2f} % after the first 100 levels")
        for name, pool in summary["pools"].items():
            if name == "clones":
                continue
            check(pool["made"] <= pool["bound"],
                  f"pool {name} made {pool['made']} pieces, more than two of the largest level's {pool['bound'] // 2}")
        print("soak: pools " + ", ".join(f"{n} {p['made']}/{p['bound']}" for n, p in summary["pools"].items()
                                          if n != "clones"))

        # A new start on the same data: the save brings back the level reached.
        again = Sim(args.sim, data_dir=data_dir, now=NOW, seed=args.seed)
        try:
            again.send("frames 30")
            state = again.state()
        finally:
            again.close()
        check(state["level"]["id"] == summary["reached"]["id"] and state["level"]["fake"] == summary["reached"]["fake"],
              f"a new start plays {state['level']}, the bot reached {summary['reached']}")
        with open(os.path.join(data_dir, "SettingsData.json")) as f:
            record = json.loads(json.load(f)["game_data"])
        check(record["currentLevel"] == summary["reached"]["id"] and record["fakeLevel"] == summary["reached"]["fake"],
              f"the save file holds {record}, the bot reached {summary['reached']}")
        errors = [line["text"] for line in state["log"] if line["level"] == "error"]
        check(not errors, f"the new start logged errors: {errors[:3]}")
    finally:
        if not args.keep:
            shutil.rmtree(data_dir, ignore_errors=True)
    return report(failures)


def report(failures):
    print(f"{0 if failures else 1} passed, {len(failures) and 1} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
