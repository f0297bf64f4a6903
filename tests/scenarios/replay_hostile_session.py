"""A replay is a copy of the game like any other, and its file is outside input: it holds the data
folder's lock (exit 3 while another copy plays there), writes its start over a folder's save only
when told to, and refuses at once, with a line that says why, a session nested or run past its
limits; CRLF lines play as LF, and a session of another version plays with a warning."""
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from sim import Sim, check

SIM = sys.argv[1]
work = tempfile.mkdtemp(prefix="fulcrum-replay-hostile-")
START = {"program": "fulcrum-sim 0.0.1", "seed": 3, "clock": "2026-12-24T09:00:00", "screen": [1080, 1920],
         "language": "en", "ads": "", "files": {"SettingsData.json": "{}"}}


def session(name, records, start=START, newline="\n"):
    path = os.path.join(work, name)
    with open(path, "w", newline="") as f:
        f.write(newline.join(["fulcrum-session 1", json.dumps(start), *records]) + newline)
    return path


def replay(path, *args):
    began = time.monotonic()
    p = subprocess.run([SIM, "--replay", path, *args], capture_output=True, text=True, timeout=120)
    return p.returncode, p.stderr, time.monotonic() - began


def saved(folder):
    with open(os.path.join(folder, "SettingsData.json"), "rb") as f:
        return f.read()


try:
    plain = session("plain.session", ["f 0.016666668 30"])

    # A running copy holds the folder: the replay leaves it alone.
    first = Sim(SIM)
    try:
        first.send("button SettingsButton")
        first.state()
        before = saved(first.data_dir)
        code, err, _ = replay(plain, "--data-dir", first.data_dir, "--overwrite")
        check(code == 3 and "already running with the data folder" in err, f"a held folder: {code} {err!r}")
        check(saved(first.data_dir) == before, "the holder's save is untouched")
        check("error" not in first.state(), "the holder plays on")
    finally:
        first.close()

    # A folder holding a save is written over only with --overwrite.
    folder = os.path.join(work, "player")
    os.makedirs(folder)
    with open(os.path.join(folder, "SettingsData.json"), "w") as f:
        f.write('{"game_data": "{\\"currentLevel\\":5}"}')
    before = saved(folder)
    code, err, _ = replay(plain, "--data-dir", folder)
    check(code == 2 and "already holds a save" in err and "--overwrite" in err, f"a folder with a save: {code} {err!r}")
    check(saved(folder) == before, "the save is untouched")
    code, err, _ = replay(plain, "--data-dir", folder, "--overwrite")
    check(code == 0, f"--overwrite lets the replay write: {code} {err!r}")

    # Hostile files are refused at once, each with its reason.
    deep = "[" * 20000 + "]" * 20000
    cases = [
        ("an end nested 20,000 deep", session("deep.session", ["f 0.016666668 2", "e " + deep]), "nested more than"),
        ("a start nested 20,000 deep", session("deep-start.session", ["f 0.1"], start={**START, "x": json.loads("[" * 70 + "]" * 70)}),
         "nested more than"),
        ("frames past the limit", session("long.session", ["f 1 3600"] * 40), "runs longer than a replay plays"),
        ("driver waits past the limit", session("waits.session", ["f 0.016666668", *["x frames 216000"] * 12]),
         "runs longer than a replay plays"),
    ]
    for name, path, reason in cases:
        code, err, took = replay(path)
        check(code == 2 and reason in err, f"{name}: {code} {err[-300:]!r}")
        print(f"{name}: refused in {took:.1f} s")

    # CRLF reads as LF; another version's session plays, with a warning in its verdict.
    code, err, _ = replay(session("crlf.session", ["f 0.016666668 30", "d 540 960", "u", "f"], newline="\r\n"))
    check(code == 0 and "has no end" in err, f"a CRLF session plays: {code} {err!r}")
    check("warning: the session was recorded by \"fulcrum-sim 0.0.1\"" in err, f"another version is named: {err!r}")
finally:
    shutil.rmtree(work, ignore_errors=True)
