#!/usr/bin/env python3
"""Plays the whole game headless: the five activities one after another through the rewards room's
next-game button, a toy after each, and reports the figures side by side.

    tools/play-whole.py build/shapes-game [--window]

For each activity: the peak resident memory while it is played (its arrival included) and while its
rewards room gives the toy (the peak is started anew before each, through /proc/PID/clear_refs);
then the peak over the whole run and how fast the whole path ran (simulated seconds per real second).
"""
import sys
import time

from activity_players import PLAYERS, open_gift
from driver_client import Game


def kib(text):
    return int(text.split()[0])


def selection_order(g):
    row = []
    for obj in g.ask("find SelectGame/Buttons/*")["objects"]:
        target = g.get(f"#{obj['id']}", "MenuButtonLockable.TargetGamePage")
        if isinstance(target, dict):
            row.append((g.ask(f"pos #{obj['id']}")["screen"][0], f"#{obj['id']}", target["object"].split("/")[-1]))
    return [(button, page) for _, button, page in sorted(row)]


def main():
    args = [a for a in sys.argv[1:] if a != "--window"]
    window = "--window" in sys.argv[1:]
    g = Game(args[0] if args else "build/shapes-game", window=window, seed=1)
    g.ask("wait 1.5")
    g.ask("tap @PlayButton")
    g.ask("wait 1.5")
    order = selection_order(g)
    whole_peak = kib(g.memory()["VmHWM"])
    rows = []
    started, t0 = time.monotonic(), g.now()
    g.ask(f"tap {order[0][0]}")
    for i, (_, page) in enumerate(order):
        g.reset_peak()
        reached = PLAYERS[page](g)
        activity = kib(g.memory()["VmHWM"])
        g.reset_peak()
        gift = open_gift(g) if reached else False
        rewards = kib(g.memory()["VmHWM"])
        whole_peak = max(whole_peak, activity, rewards)
        rows.append((page, "yes" if gift else ("no gift" if reached else "NO"), activity, rewards))
        if gift:
            g.ask("tap @NextGameButton")
            g.ask("wait 0.6")
        if not g.page_active(order[(i + 1) % len(order)][1]):
            break
    simulated, real = g.now() - t0, time.monotonic() - started
    g.quit()
    print(f"{'activity':<14}{'played':>8}{'peak while played':>20}{'peak in rewards room':>23}")
    for page, ok, activity, rewards in rows:
        print(f"{page:<14}{ok:>8}{activity / 1024:>17.1f} MB{rewards / 1024:>20.1f} MB")
    print(f"whole run: {len(rows)} activities, peak resident memory {whole_peak / 1024:.1f} MB")
    print(f"{'window' if window else 'headless'} speed of the whole path: {simulated:.0f} simulated seconds "
          f"in {real:.1f} s: {simulated / real:.0f} x real time")


if __name__ == "__main__":
    main()
