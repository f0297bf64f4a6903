"""Two copies of the game on one data folder: the second finds the folder held, says so, exits
without touching a file (not even the first one's temporary in flight), and the first plays on
and saves as before. Once the first has ended, the next start plays and sweeps what a crashed
write left."""
import os
import shutil
import subprocess
import sys
import tempfile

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
    tampered_lock_files(binary)
    print("one_game_per_folder: ok")


def tampered_lock_files(binary):
    """Whatever stands at the lock file's name (a link elsewhere, a folder, a read-only file), the
    folder is still held: a second copy exits and a file the link named is left alone."""
    outside = tempfile.mkdtemp(prefix="fulcrum-lock-outside-")
    target = os.path.join(outside, "not-the-game's")
    with open(target, "w") as f:
        f.write("mine")

    def link(path):
        os.symlink(target, path)

    def folder(path):
        os.mkdir(path)

    def read_only(path):
        with open(path, "w") as f:
            f.write("process 1\n")
        os.chmod(path, 0o444)

    for name, plant in [("a link elsewhere", link), ("a folder", folder), ("a read-only file", read_only)]:
        data = tempfile.mkdtemp(prefix="fulcrum-lock-")
        plant(os.path.join(data, "fulcrum.lock"))
        first = Sim(binary, data_dir=data)
        try:
            check("error" not in first.state(), f"{name}: the first copy plays")
            run = second_copy([binary, "--data-dir", data])
            check(run.returncode == 3, f"{name}: the second copy ends with its own code, not {run.returncode}")
        finally:
            first.close()
        shutil.rmtree(data, ignore_errors=True)
    with open(target) as f:
        check(f.read() == "mine", "the file a planted link named is untouched")
    shutil.rmtree(outside, ignore_errors=True)


if __name__ == "__main__":
    main(sys.argv[1])
