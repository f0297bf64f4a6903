"""Skipping a level by rewarded video: the HUD's skip button shows the video, watching it to
the end skips the level and saves; a video closed early or none available skips nothing."""
import json
import sys

from sim import Sim, check

sim = Sim(sys.argv[1])
try:
    sim.send("frames 30")
    s = sim.state()
    check(s["level"]["id"] == 0 and s["settings"]["music"], "a fresh start plays level 0 with music")

    # No video right now: the notice, and the level stays.
    sim.send("ads unavailable")
    sim.send("button SkipButton")
    s = sim.state()
    check(s["windows"] == ["PopUpNotifyWindow"], "no video opens the notification pop-up")
    check(not any(b["name"] == "AdCloseButton" for b in s["buttons"]), "no video is shown")
    sim.wait(2.5)
    s = sim.state()
    check(s["windows"] == [] and s["level"]["id"] == 0, "the pop-up closes by itself and nothing is skipped")

    # A video closed early grants nothing.
    sim.send("ads available")
    sim.send("button SkipButton")
    s = sim.state()
    check(any(b["name"] == "AdCloseButton" for b in s["buttons"]), "the skip button shows the video")
    check(not s["settings"]["music"], "the music is off while the video shows")
    sim.send("ads close")
    sim.wait(6)
    s = sim.state()
    check(s["level"]["id"] == 0 and s["settings"]["music"], "closed early: no skip, the music is back")
    check(not any(e["name"] == "watched_ad" for e in s["analytics"]), "closed early: no watched_ad")

    # Watched to the end: the level is skipped and saved.
    sim.send("button SkipButton")
    sim.send("ads watch")
    sim.wait(6)
    s = sim.state()
    check(s["level"]["id"] == 1 and s["level"]["fake"] == 1, "the watched video skipped to the next level")
    check(s["settings"]["music"], "the music is back after the video")
    watched = [e for e in s["analytics"] if e["name"] == "watched_ad"]
    check(watched == [{"name": "watched_ad", "params": {"success": "true", "placement": "SkipLevelVideo"}}],
          "one watched_ad for the skip placement")
    ends = [e for e in s["analytics"] if e["name"] == "end_level"]
    check(ends == [{"name": "end_level", "params": {"level_number": 1, "success": "True", "skipped": "True"}}],
          "the skip ended the level as skipped")
    check(s["hud"]["buttonsInteractable"], "the HUD buttons are back once the skip has played")
    record = json.loads(sim.save_file()["game_data"])
    check(record["currentLevel"] == 1 and record["fakeLevel"] == 1, "the skip was saved")

    # Capped: the same notice; "ads watch" with nothing shown changes nothing.
    sim.send("ads capped")
    sim.send("button SkipButton")
    sim.send("ads watch")
    sim.wait(2.5)
    s = sim.state()
    check(s["level"]["id"] == 1, "a capped placement skips nothing")
    check(any("no rewarded video is showing" in line["text"] for line in s["log"]), "watch without a video is logged")
    answer = sim.ask("ads sometimes")
    check("error" in answer, "an unknown ads word is a bad command")
    print("1 passed, 0 failed")
finally:
    sim.close()
