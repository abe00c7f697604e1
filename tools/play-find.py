#!/usr/bin/env python3
"""Plays the find activity of a headless game through the driver and reports its figures.

    tools/play-find.py build/shapes-game [VISITS] [--window]

Opens the find activity, reads which hidden objects have the asked shape (the catalogue
assets/data/Shapes.json says which objects each shape has) and taps them one after another, until
the rewards room opens; then goes home and plays it again, VISITS times in all (default 3). Prints
the game's peak resident memory (VmHWM), its memory now (VmRSS), and how fast the headless game ran
(simulated seconds per real second). With --window the game runs in its window (under Xvfb, say)
instead of headless.
"""
import json
import os
import sys
import time

CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "data", "Shapes.json")

from driver_client import Game


def main():
    args = [a for a in sys.argv[1:] if a != "--window"]
    window = "--window" in sys.argv[1:]
    game = args[0] if args else "build/shapes-game"
    visits = int(args[1]) if len(args) > 1 else 3
    with open(CATALOGUE, encoding="utf-8") as f:
        shapes = json.load(f)["shapes"]
    g = Game(game, window=window)
    simulated = 0.0

    def ask(command):
        nonlocal simulated
        answer = g.ask(command)
        if command.startswith("wait "):
            simulated += float(command.split()[1])
        return answer

    page_active = g.page_active

    started = time.monotonic()
    ask("wait 1.5")
    ask("tap @PlayButton")
    ask("wait 1.5")
    reached = 0
    for _ in range(visits):
        ask("tap @FindButton")
        ask("wait 3")
        shape = ask("get @FindGame FindGamePage.CurrentShape")["value"]
        for _ in range(10):
            if page_active("Rewards"):
                break
            target = None
            for obj in ask("find FindGame/Room/Places/*")["objects"]:
                if not obj["active"] or "HidenAnswerItem" not in obj["components"]:
                    continue
                place = f"#{obj['id']}"
                if ask(f"get {place} HidenAnswerItem.IsSnapped")["value"]:
                    continue
                if ask(f"get {place} HidenAnswerItem.ObjectName")["value"] in shapes[shape]:
                    target = place
                    break
            if target is None:
                ask("wait 1")
                continue
            ask(f"tap {target}")
            ask("wait 2.1")
        ask("wait 5")
        if page_active("Rewards"):
            reached += 1
        ask("key escape")
        ask("wait 1.5")
    elapsed = time.monotonic() - started
    memory = g.memory()
    g.quit()
    print(f"rewards room reached: {reached} of {visits} visits")
    print(f"peak resident memory after {visits} find activities: {memory['VmHWM']}; now {memory['VmRSS']}")
    print(f"{'window' if window else 'headless'} speed: {simulated:.0f} simulated seconds in {elapsed:.2f} s: {simulated / elapsed:.0f} x real time")


if __name__ == "__main__":
    main()
