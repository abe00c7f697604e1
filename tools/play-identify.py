#!/usr/bin/env python3
"""Plays the identify activity of a headless game through the driver and reports its figures.

    tools/play-identify.py build/shapes-game

Reads what each wagon carries, taps the button of its shape (the first one the catalogue lists it
under), wagon after wagon, until the rewards room opens; then prints the game's peak resident memory
(VmHWM) and current memory (VmRSS), and how many simulated seconds the play took per real second.
"""
import json
import os
import sys
import time

from driver_client import Game


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "build/shapes-game"
    resources = os.environ.get("SHAPES_RESOURCES") or os.path.join(os.path.dirname(os.path.abspath(game)), "Resources")
    with open(os.path.join(resources, "Shapes.json")) as f:
        shapes = json.load(f)["shapes"]

    def shape_of(obj):
        return next(shape for shape, objects in shapes.items() if obj in objects)

    g = Game(game)
    ask = g.ask

    get = g.get

    page_active = g.page_active

    started = time.monotonic()
    simulated = ask("wait 1.5")["t"]
    ask("tap @PlayButton")
    ask("wait 1.5")
    ask("tap @IdentifyButton")
    ask("wait 0.5")
    answered = 0
    for _ in range(400):
        if get("@IdentifyGame", "IdentifyGamePage.IsGameFinished"):
            break
        if get("@IdentifyGame/Train", "Train.IsAnimationStarted"):
            ask("wait 0.1")
            continue
        index = max(get("@IdentifyGame/Train", "Train.IndexCurrentWagon"), 0)
        obj = get(f"@IdentifyGame/Wagon:{index}", "Wagon.ObjectName")
        ask(f"tap @IdentifyGame/ShapeButtons/{shape_of(obj)}")
        answered += 1
    for _ in range(100):
        if page_active("Rewards"):
            break
        ask("wait 0.1")
    ask("wait 3")
    reached = page_active("Rewards")
    simulated = ask("frames 1")["t"] - simulated
    wall = time.monotonic() - started
    memory = g.memory()
    g.quit()
    print(f"rewards room reached: {reached} after {answered} answers")
    print(f"peak resident memory after an identify activity: {memory['VmHWM']}; now {memory['VmRSS']}")
    print(f"{simulated:.1f} simulated seconds in {wall:.2f} s: {simulated / wall:.1f} x real time")


if __name__ == "__main__":
    main()
