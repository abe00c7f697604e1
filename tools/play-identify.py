#!/usr/bin/env python3
"""Plays the identify activity through the driver, as a child would, and reports its figures.

    tools/play-identify.py build/shapes-game [--window] [VISITS]

Prints how many visits reached the rewards room, the game's peak resident memory (VmHWM) and its
memory now (VmRSS), and how fast it ran. The play itself is in activity_players.py.
"""
import sys

from activity_players import play_and_report

if __name__ == "__main__":
    play_and_report("IdentifyGame", "@IdentifyButton", sys.argv[1:])
