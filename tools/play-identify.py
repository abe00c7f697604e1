#!/usr/bin/env python3
"""Plays the identify activity of a headless game through the driver and reports its figures.

    tools/play-identify.py build/shapes-game

Reads what each wagon carries, taps the button of its shape (the first one the catalogue lists it
under), wagon after wagon, until the rewards room opens; then prints the game's peak resident memory
(VmHWM) and current memory (VmRSS), and how many simulated seconds the play took per real second.
"""
import json
import os
import subprocess
import sys
import tempfile
import time


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "build/shapes-game"
    resources = os.environ.get("SHAPES_RESOURCES") or os.path.join(os.path.dirname(os.path.abspath(game)), "Resources")
    with open(os.path.join(resources, "Shapes.json")) as f:
        shapes = json.load(f)["shapes"]

    def shape_of(obj):
        return next(shape for shape, objects in shapes.items() if obj in objects)

    prefs = os.path.join(tempfile.mkdtemp(), "prefs")
    proc = subprocess.Popen([game, "--headless", "--no-splash", "--prefs", prefs, "--driver"],
                            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def ask(command):
        proc.stdin.write(command + "\n")
        proc.stdin.flush()
        answer = json.loads(proc.stdout.readline())
        if not answer.get("ok"):
            raise SystemExit(f"{command}: {answer}")
        return answer

    def get(target, field):
        return ask(f"get {target} {field}")["value"]

    def page_active(name):
        return any(o["active"] for o in ask(f"find {name}")["objects"] if o["path"] == f"Root/{name}")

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
    with open(f"/proc/{proc.pid}/status") as status:
        memory = {k: v.strip() for k, v in (line.split(":", 1) for line in status if line.startswith("Vm"))}
    ask("quit")
    proc.wait()
    print(f"rewards room reached: {reached} after {answered} answers")
    print(f"peak resident memory after an identify activity: {memory['VmHWM']}; now {memory['VmRSS']}")
    print(f"{simulated:.1f} simulated seconds in {wall:.2f} s: {simulated / wall:.1f} x real time")


if __name__ == "__main__":
    main()
