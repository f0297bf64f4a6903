"""A driver session written down with --record plays back with --replay to the same end; a
session carrying driver commands (a bot's failing script) replays as they played; a changed or
broken session is said to be so."""
import json
import os
import shutil
import subprocess
import sys
import tempfile

from sim import check

SIM = sys.argv[1]
work = tempfile.mkdtemp(prefix="fulcrum-replay-test-")


def run(args, stdin=""):
    p = subprocess.run([SIM, *args], input=stdin, capture_output=True, text=True, timeout=300)
    states = [json.loads(line) for line in p.stdout.splitlines() if line.startswith("{")]
    return p.returncode, states, p.stderr


def state_of(lines, data):
    code, states, err = run(["--data-dir", data, "--seed", "3", "--now", "2026-12-24T09:00:00"], lines + "\nstate\n")
    check(code == 0 and states, "the driver answers: " + err)
    return states[-1]


try:
    data = os.path.join(work, "data")
    first = state_of("frames 30", data)
    a, b = [s["screen"] for s in first["spheres"][:2]]
    stick = {t["slot"]: t["screen"] for t in first["sticks"]}
    win = f"frames 30\ndrag {a[0]} {a[1]} {stick[1][0]} {stick[1][1]}\nwait 1.3\n" \
          f"drag {b[0]} {b[1]} {stick[5][0]} {stick[5][1]}\nwait 6\n"

    # A session from a save a first one left behind (level 1, ten coins), with commands that
    # reach the game outside the pointer.
    shutil.rmtree(data)
    state_of(win, data)
    script = os.path.join(work, "second.txt")
    with open(script, "w") as f:
        f.write("frames 30\nclock 2026-12-25T08:00:00\nads capped\n")
        f.write(f"drag {a[0]} {a[1]} {stick[2][0]} {stick[2][1]}\nwait 2\nstate\n")
    session = os.path.join(work, "second.session")
    code, states, err = run(["--data-dir", data, "--seed", "5", "--script", script, "--record", session])
    check(code == 0 and len(states) == 1, "the recorded run plays: " + err)
    played = states[0]
    check(played["level"]["id"] == 1 and played["coins"] == 10, "the second session starts where the first ended")

    code, states, err = run(["--replay", session])
    check(code == 0 and "ends as the session did" in err, "the replay ends as the session did: " + err)
    for key in ("level", "plank", "verdict", "sticks", "spheres", "coins", "windows", "notifications"):
        check(states[0][key] == played[key], f"the replay's {key} is the session's")

    # The same session with one pointer event moved elsewhere no longer ends the same.
    with open(session) as f:
        lines = f.read().split("\n")
    down = next(i for i, line in enumerate(lines) if line.startswith("d "))
    lines[down] = "d 5 5"
    changed = os.path.join(work, "changed.session")
    with open(changed, "w") as f:
        f.write("\n".join(lines))
    code, states, err = run(["--replay", changed])
    check(code == 1 and "spheres" in err, "a changed session is told apart: " + err)

    # A bot's failing script carried as driver commands: the same seed, clock and commands
    # lead to the same place as the script played live.
    start = {"program": "a bot", "seed": 3, "clock": "2026-12-24T09:00:00", "screen": [1080, 1920],
             "language": "en", "ads": "", "files": {}}
    commands = os.path.join(work, "commands.session")
    with open(commands, "w") as f:
        f.write("fulcrum-session 1\n" + json.dumps(start) + "\n")
        f.writelines("x " + line + "\n" for line in win.strip().split("\n"))
    code, states, err = run(["--replay", commands])
    live = state_of(win, os.path.join(work, "live"))
    check(code == 0 and "has no end" in err, "a session of commands plays: " + err)
    check(states[0]["level"] == live["level"] and states[0]["spheres"] == live["spheres"],
          "the commands replay as they played live")

    # Files that are not sessions, or break off, are refused with the line at fault.
    head = "fulcrum-session 1\n" + json.dumps(start) + "\n"
    broken = [
        ("not a session\n", 2, "not a recorded session"),
        ("fulcrum-session 1\n{\"seed\": -1}\n", 2, "has no seed"),
        (head + "f 0.0166\nd 10\n", 2, "line 4"),
        (head + "f 1e9\n", 2, "line 3"),
        (head + "f 0.0166 99999999999\n", 2, "line 3"),
        (head + "z\n", 2, "unknown record"),
        (head + "e [1]\n", 2, "end record"),
    ]
    for text, want, says in broken:
        path = os.path.join(work, "broken.session")
        with open(path, "w") as f:
            f.write(text)
        code, _, err = run(["--replay", path])
        check(code == want and says in err, f"{text!r} is refused with {says!r}: {code} {err}")
    code, _, err = run(["--replay", os.path.join(work, "no-such.session")])
    check(code == 2 and "cannot read" in err, "a missing session is said to be missing")
    print("1 passed, 0 failed")
finally:
    shutil.rmtree(work, ignore_errors=True)
