"""A shipped level file with bad entries: the game plays the entries that pass (a sphere amount
of 2147483647 once hung the start, a random amount of 30000 ended it), and the built-in first
level when none passes, or the file is a FIFO; each refusal is a clear log line."""
import json
import os
import shutil
import sys
import tempfile

from sim import Sim, check

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.join(HERE, "..", "..", "assets")


def with_levels(write):
    root = tempfile.mkdtemp(prefix="fulcrum-assets-")
    shutil.copytree(os.path.join(ASSETS, "Localization"), os.path.join(root, "Localization"))
    write(os.path.join(root, "levels.json"))
    return root


def play(binary, root):
    os.environ["FULCRUM_ASSETS"] = root
    sim = Sim(binary, extra=["--verbose"])
    try:
        sim.send("frames 5")
        return sim.state()
    finally:
        sim.close()
        del os.environ["FULCRUM_ASSETS"]
        shutil.rmtree(root, ignore_errors=True)


def log_has(state, text):
    return any(text in line["text"] for line in state["log"])


def main(binary):
    with open(os.path.join(ASSETS, "levels.json")) as f:
        shipped = json.load(f)["levels"]

    def some_bad(path):
        levels = [dict(level) for level in shipped[:3]]
        levels[0]["spheres"] = [{"ballTemplate": "Sphere2", "ballAmount": 2147483647}]
        levels[1].update(randomized=True, rndAmount=30000)
        with open(path, "w") as f:
            json.dump({"levels": levels}, f)

    state = play(binary, with_levels(some_bad))
    check(state["level"]["count"] == 1, f"the one good entry is played: {state['level']}")
    check(log_has(state, "has 2147483647 spheres"), "the huge amount is named")
    check(log_has(state, "rndAmount 30000"), "the huge random amount is named")
    check(log_has(state, "2 level(s) refused; 1 can be played"), "the refusals are counted")

    def none_good(path):
        with open(path, "w") as f:
            json.dump({"levels": [{"uid": "x", "spheres": 5}]}, f)

    for name, write in [("no good entry", none_good), ("a FIFO", lambda path: os.mkfifo(path))]:
        state = play(binary, with_levels(write))
        check(state["level"]["count"] == 1 and len(state["spheres"]) > 0,
              f"{name}: the built-in first level is played: {state['level']}")
        check(log_has(state, "built-in first level"), f"{name}: a line says so")
    check(log_has(state, "is a FIFO") or log_has(state, "a FIFO, not a regular file"), "the FIFO is named")
    print("hostile_level_file: ok")


if __name__ == "__main__":
    main(sys.argv[1])
