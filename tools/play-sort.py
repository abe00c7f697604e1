#!/usr/bin/env python3
"""Plays the sort activity of a headless game through the driver and reports the peak memory.

    tools/play-sort.py build/shapes-game

Reads the bottom cabin's shape and drags the object of that shape into it, cabin after cabin, until
the rewards room opens; then prints the game's peak resident memory (VmHWM) and current memory (VmRSS)
and how fast the activity ran (simulated seconds per real second).
"""
import sys
import time

from driver_client import Game


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "build/shapes-game"
    g = Game(game)
    ask = g.ask

    page_active = g.page_active

    started = time.monotonic()
    t0 = ask("wait 1.5")["t"]
    ask("tap @PlayButton")
    ask("wait 1.5")
    ask("tap @SortButton")
    ask("wait 4")
    for _ in range(40):
        if page_active("Rewards") or ask("get @SortGame SortGamePage.IsGameFinished")["value"]:
            break
        index = ask("get @SortGame/Wheel FerrisWheel.IndexCurrentCabin")["value"]
        cabin = f"@Cabin{index % 15}"
        shape = ask(f"get {cabin} Cabin.ShapeName")["value"]
        target = None
        for obj in ask("find SortGame/Answers/ItemAnswer")["objects"]:
            if obj["active"] and ask(f"get #{obj['id']} ItemAnswer.ShapeName")["value"] == shape:
                target = f"#{obj['id']}"
        if target is None:
            ask("wait 1")
            continue
        start = ask(f"pos {target}")["screen"]
        end = ask(f"pos {cabin}/Box")["screen"]
        ask(f"drag {start[0]} {start[1]} {end[0]} {end[1]} 0.5")
        ask("wait 4")
    t1 = ask("wait 8")["t"]
    reached = page_active("Rewards")
    elapsed = time.monotonic() - started
    memory = g.memory()
    g.quit()
    print(f"rewards room reached: {reached}")
    print(f"peak resident memory after a sort activity: {memory['VmHWM']}; now {memory['VmRSS']}")
    print(f"{t1 - t0:.1f} simulated seconds of the sort activity in {elapsed:.2f} s: {(t1 - t0) / elapsed:.0f} x real time")


if __name__ == "__main__":
    main()
