"""Storage faults: with the data folder full or refusing writes, the game plays on from memory,
says so in one clear error line about the save file (not one per save), and leaves the old save
file as it was; once the folder works again a new start plays the saved level.

The tests run as root in CI, where permissions stop nothing, so each fault is one that really
fails for root: a full disk is a tiny tmpfs filled up (or, where mounting is not allowed, a file
size limit of one byte with SIGXFSZ ignored), and a read-only folder is an immutable one
(chattr +i; plain permissions when not root).

    storage_faults.py FULCRUM_SIM
"""
import contextlib
import json
import os
import resource
import shutil
import signal
import subprocess
import sys
import tempfile

NOW = "2026-12-23T15:00:00"
LEVELS = 6


def run(sim, data_dir, levels, preexec=None):
    proc = subprocess.run([sim, "--data-dir", data_dir, "--seed", "3", "--now", NOW, "--autoplay", str(levels)],
                          stdin=subprocess.DEVNULL, capture_output=True, text=True, timeout=600, preexec_fn=preexec)
    lines = [line for line in proc.stdout.splitlines() if line.strip()]
    return proc.returncode, (json.loads(lines[-1]) if lines else None), proc.stderr


def error_lines(stderr):
    return [line for line in stderr.splitlines() if line.startswith("[error]")]


@contextlib.contextmanager
def full_disk(data_dir):
    """Yields a preexec function for the game's process; the disk has no room while it runs."""
    if os.geteuid() == 0 and subprocess.run(["mount", "-t", "tmpfs", "-o", "size=128k", "tmpfs", data_dir],
                                            capture_output=True).returncode == 0:
        try:
            yield None, "a full 128 KB tmpfs"
        finally:
            subprocess.run(["umount", "-l", data_dir], capture_output=True)
        return

    def limit():
        signal.signal(signal.SIGXFSZ, signal.SIG_IGN)  # a write past the limit then fails with EFBIG
        resource.setrlimit(resource.RLIMIT_FSIZE, (1, 1))
    yield limit, "a file size limit of one byte"


def fill(folder):
    """Takes every free byte: big blocks first, then single bytes."""
    for name, block in (("filler", 65536), ("filler2", 1)):
        with open(os.path.join(folder, name), "wb", buffering=0) as f:
            with contextlib.suppress(OSError):
                while True:
                    f.write(b"\0" * block)


@contextlib.contextmanager
def read_only(folder):
    if os.geteuid() != 0:
        os.chmod(folder, 0o555)
        try:
            yield "a folder without write permission"
        finally:
            os.chmod(folder, 0o755)
        return
    if subprocess.run(["chattr", "+i", folder], capture_output=True).returncode != 0:
        yield None
        return
    try:
        yield "an immutable folder (chattr +i)"
    finally:
        subprocess.run(["chattr", "-i", folder], capture_output=True)


def check_fault(sim, data_dir, preexec, before, failures, name):
    path = os.path.join(data_dir, "SettingsData.json")
    with open(path, "rb") as f:
        old = f.read()
    code, summary, stderr = run(sim, data_dir, LEVELS, preexec)
    errors = error_lines(stderr)
    store = [e for e in errors if "SettingsData.json" in e]
    print(f"{name}: {summary and summary['levels']} levels played; error lines: {errors}")
    if code != 0 or not summary or summary["levels"] != LEVELS:
        failures.append(f"{name}: the game stopped ({code}): {summary and summary['stuck']} {stderr[-500:]}")
    if len(store) != 1 or "kept in memory" not in store[0]:
        failures.append(f"{name}: expected one clear error line about the save file, got {store}")
    with open(path, "rb") as f:
        if f.read() != old:
            failures.append(f"{name}: the old save file changed")
    return before


def start_plays(sim, data_dir, shown, failures, name):
    code, summary, stderr = run(sim, data_dir, 1)
    if not summary or summary["reached"]["fake"] != shown + 1 or error_lines(stderr):
        failures.append(f"{name}: a start on the mended folder did not go on from shown level {shown}: "
                        f"{summary and summary['reached']} {error_lines(stderr)}")


def saved_shown(data_dir):
    with open(os.path.join(data_dir, "SettingsData.json")) as f:
        return json.loads(json.load(f)["game_data"])["fakeLevel"]


def main():
    sim = sys.argv[1]
    failures, ran = [], 0
    root = tempfile.mkdtemp(prefix="fulcrum-storage-")
    try:
        disk = os.path.join(root, "disk")
        os.makedirs(disk)
        with full_disk(disk) as (preexec, how):
            run(sim, disk, 2)
            shown = saved_shown(disk)
            if preexec is None:
                fill(disk)
            check_fault(sim, disk, preexec, shown, failures, "full disk (" + how + ")")
            for filler in ("filler", "filler2"):
                with contextlib.suppress(OSError):
                    os.remove(os.path.join(disk, filler))
            start_plays(sim, disk, shown, failures, "full disk")
            ran += 1

        folder = os.path.join(root, "folder")
        os.makedirs(folder)
        run(sim, folder, 2)
        shown = saved_shown(folder)
        with read_only(folder) as how:
            if how is None:
                print("SKIPPED read-only folder: chattr cannot make the folder immutable here")
            else:
                check_fault(sim, folder, None, shown, failures, "read-only folder (" + how + ")")
                ran += 1
        if how is not None:
            start_plays(sim, folder, shown, failures, "read-only folder")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for failure in failures:
        print("FAILED: " + failure, file=sys.stderr)
    print(f"{ran if not failures else 0} passed, {len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
