#!/usr/bin/env python3
"""Plays the memory activity of a headless game through the driver and reports the peak memory.

    tools/play-memory.py build/shapes-game

Taps each pair of cards with the same answer, grid after grid, until the rewards room opens; then
prints the game's peak resident memory (VmHWM) and current memory (VmRSS).
"""
import sys

from driver_client import Game


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "build/shapes-game"
    g = Game(game)
    ask = g.ask

    page_active = g.page_active

    ask("wait 1.5")
    ask("tap @PlayButton")
    ask("wait 1.5")
    ask("tap @MemoryButton")
    ask("wait 5")
    for _ in range(60):
        if page_active("Rewards"):
            break
        cards = {}
        for obj in ask("find MemoryGame/Cards/*")["objects"]:
            if "Card" not in obj["components"] or not obj["active"]:
                continue
            card = f"#{obj['id']}"
            if ask(f"get {card} Card.IsSolved")["value"] or not ask(f"get {card} Card.IsClosed")["value"]:
                continue
            cards.setdefault(ask(f"get {card} Card.Answer")["value"], []).append(card)
        pair = next((c for c in cards.values() if len(c) >= 2), None)
        if pair is None:
            ask("wait 1")
            continue
        ask(f"tap {pair[0]}")
        ask("wait 1")
        ask(f"tap {pair[1]}")
        ask("wait 2")
    ask("wait 5")
    reached = page_active("Rewards")
    memory = g.memory()
    g.quit()
    print(f"rewards room reached: {reached}")
    print(f"peak resident memory after a memory activity: {memory['VmHWM']}; now {memory['VmRSS']}")


if __name__ == "__main__":
    main()
