"""Two copies of the game on one data folder: the second finds the folder held, says so, exits
without touching a file (not even the first one's temporary in flight), and the first plays on
and saves as before. Once the first has ended, the next start plays and sweeps what a crashed
write left."""
import os
import subprocess
import sys

from sim import Sim, check


def snapshot(folder):
    files = {}
    for name in sorted(os.listdir(folder)):
        path = os.path.join(folder, name)
        with open(path, "rb") as f:
            files[name] = (f.read(), os.stat(path).st_mtime_ns)
    return files


def second_copy(args):
    return subprocess.run(args, input="state\nquit\n", capture_output=True, text=True, timeout=30)


def main(binary):
    game = os.path.join(os.path.dirname(binary), "fulcrum")
    first = Sim(binary)
    try:
        state = first.state()
        check(state["level"]["id"] == 0, "the first copy plays")
        first.send("button SettingsButton")
        first.state()
        in_flight = os.path.join(first.data_dir, "SettingsData.json.tmp.Ab12Cd")
        with open(in_flight, "w") as f:
            f.write('{"half')
        before = snapshot(first.data_dir)

        for name, args in [("driver", [binary, "--data-dir", first.data_dir]),
                           ("game", [game, "--headless-render", "--data-dir", first.data_dir])]:
            if not os.path.exists(args[0]):
                continue
            run = second_copy(args)
            check(run.returncode == 3, f"the second {name} ends with its own code, not {run.returncode}")
            check("already running with the data folder " + first.data_dir in run.stderr,
                  f"the second {name} says why: {run.stderr!r}")
            check(run.stdout == "", f"the second {name} plays nothing: {run.stdout[:200]!r}")
            check(snapshot(first.data_dir) == before, f"the second {name} touched no file")

        # The first copy plays on and still saves.
        after = first.state()
        check(after["level"]["id"] == 0 and "error" not in after, "the first copy plays on")
        check(os.path.exists(in_flight), "the first copy's temporary is not swept by the second")
        os.remove(in_flight)

        # On purpose, tests may run a second copy without the lock.
        run = second_copy([binary, "--data-dir", first.data_dir, "--no-lock"])
        check(run.returncode == 0 and '"level"' in run.stdout, "--no-lock plays beside the holder")
    except BaseException:
        first.proc.kill()
        first.close()
        raise
    first.send("quit")
    first.proc.stdin.close()
    first.proc.wait(timeout=30)

    # The folder is free again: the next start plays and sweeps a crashed write's leftover.
    stale = os.path.join(first.data_dir, "SettingsData.json.tmp.Zz99Yy")
    with open(stale, "w") as f:
        f.write("{")
    run = second_copy([binary, "--data-dir", first.data_dir])
    check(run.returncode == 0 and '"level"' in run.stdout, "a start after the holder ended plays")
    check(not os.path.exists(stale), "the holder sweeps a stale temporary")
    first.close()
    print("one_game_per_folder: ok")


if __name__ == "__main__":
    main(sys.argv[1])
