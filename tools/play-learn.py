#!/usr/bin/env python3
"""Plays the learn activity of a headless game through the driver and reports its figures.

    tools/play-learn.py build/shapes-game

Drags the rightmost shape into the empty box and swipes the robot's lever down, box after box,
until the rewards room opens; then prints the simulated and real time the visit took and the game's
peak resident memory (VmHWM) and current memory (VmRSS).
"""
import sys
import time

from driver_client import Game


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "build/shapes-game"
    g = Game(game)
    ask = g.ask

    page_active = g.page_active

    def empty_box():
        box = ask("get @LearnGame LearnGamePage.CurrentBox")["value"]
        if not isinstance(box, dict) or "object" not in box:
            return None
        path = box["object"]
        if ask(f"get @{path} Box.IsEmpty")["value"] and not ask(f"get @{path} Box.IsAnimatoinStarted")["value"]:
            return path
        return None

    def pieces():
        found = []
        for obj in ask("find LearnGame/Stage/Shapes/Shape*")["objects"]:
            if obj["active"] and "Shape" in obj["components"]:
                found.append(ask(f"pos #{obj['id']}")["screen"])
        return sorted(found)

    ask("wait 1.5")
    ask("tap @PlayButton")
    ask("wait 1.5")
    ask("tap @LearnButton")
    ask("wait 4.5")
    simulated_start = ask("frames 0")["t"]
    real_start = time.monotonic()
    boxes = 0
    for _ in range(400):
        if page_active("Rewards"):
            break
        box = empty_box()
        row = pieces()
        if box is None or not row:
            ask("wait 0.5")
            continue
        x, y = row[-1]
        target = ask(f"pos @{box}")["screen"]
        ask(f"drag {x} {y} {target[0]} {target[1]} 0.8")
        lever = ask("pos @LearnGame/Stage/Robot/Lever")["screen"]
        ask("wait 0.4")
        ask(f"drag {lever[0]} {lever[1] + 80} {lever[0]} {lever[1] - 100} 0.25")
        boxes += 1
        ask("wait 8")
    ask("wait 2")
    reached = page_active("Rewards")
    simulated = ask("frames 0")["t"] - simulated_start
    real = time.monotonic() - real_start
    memory = g.memory()
    g.quit()
    print(f"rewards room reached: {reached} after {boxes} boxes")
    print(f"the visit: {simulated:.0f} simulated seconds in {real:.1f} s: {simulated / real:.0f} x real time")
    print(f"peak resident memory after a learn activity: {memory['VmHWM']}; now {memory['VmRSS']}")


if __name__ == "__main__":
    main()
