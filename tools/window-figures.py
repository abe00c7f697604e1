#!/usr/bin/env python3
"""Figures of the game in a real window (run it under an X server, e.g. Xvfb; tools/measure-figures
--window starts one).

    DISPLAY=:31 tools/window-figures.py build/shapes-game

Prints: the time until the window exists and until its first frame is drawn; start-up processor time with and without the splash
(the first 8 seconds); peak resident memory (VmHWM) at the settled start menu and after a memory
activity played to the rewards room; processor use of a still start menu and of the rewards room
nobody touches; processor use and frame rate while a hanging shape swings. Processor use is user + system time of
the game's process over real time, in % of one core.
"""
import json
import os
import subprocess
import sys
import tempfile
import time

HZ = os.sysconf("SC_CLK_TCK")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / HZ


def status(pid, key):
    with open(f"/proc/{pid}/status") as f:
        for line in f:
            if line.startswith(key + ":"):
                return line.split(":", 1)[1].strip()
    return "?"


def window_exists(title="Shapes"):
    out = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    return any(f'"{title}"' in line for line in out.splitlines())


def busy_over(g, seconds, drawn=False):
    """Processor use while the game runs `seconds` of frames (a driven game runs frames only while a
    command asks it to); with `drawn`, also the frames drawn per second meanwhile."""
    before = g.ask("frames 0")["drawn"]
    c0, t0 = cpu_seconds(g.proc.pid), time.monotonic()
    after = g.ask(f"wait {seconds}")["drawn"]
    elapsed = time.monotonic() - t0
    busy = (cpu_seconds(g.proc.pid) - c0) / elapsed * 100
    return (busy, (after - before) / elapsed) if drawn else busy


class Game:
    def __init__(self, game, *options):
        self.prefs = os.path.join(tempfile.mkdtemp(), "prefs")
        self.started = time.monotonic()
        self.proc = subprocess.Popen([game, "--prefs", self.prefs, "--driver", *options], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, bufsize=1)

    def send(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()

    def answer(self, command):
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise SystemExit(f"{command}: {answer}")
        return answer

    def ask(self, command):
        self.send(command)
        return self.answer(command)

    def page_active(self, name):
        return any(o["active"] for o in self.ask(f"find {name}")["objects"] if o["path"] == f"Root/{name}")

    def close(self):
        try:
            self.ask("quit")
        except (BrokenPipeError, SystemExit, json.JSONDecodeError):
            pass
        try:
            self.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.proc.kill()


def start_up(game, splash):
    while window_exists():  # the previous run's window
        time.sleep(0.05)
    g = Game(game, *([] if splash else ["--no-splash"]))
    # A driven game runs its first frame as soon as it is ready for the first command.
    g.send("frames 1")
    while not window_exists() and time.monotonic() - g.started < 10:
        time.sleep(0.005)
    shown = time.monotonic() - g.started
    drawn = g.answer("frames 1")["drawn"]
    first = time.monotonic() - g.started if drawn >= 1 else float("nan")
    g.ask(f"wait {max(0.1, 8 - (time.monotonic() - g.started)):.2f}")
    cpu = cpu_seconds(g.proc.pid)
    peak = status(g.proc.pid, "VmHWM")
    idle = None if splash else busy_over(g, 10)
    g.close()
    return shown, first, cpu, peak, idle


def memory_activity(game):
    g = Game(game, "--no-splash")
    g.ask("wait 1.5")
    g.ask("tap @PlayButton")
    g.ask("wait 1.5")
    g.ask("tap @MemoryButton")
    g.ask("wait 5")
    for _ in range(60):
        if g.page_active("Rewards"):
            break
        cards = {}
        for obj in g.ask("find MemoryGame/Cards/*")["objects"]:
            if "Card" not in obj["components"] or not obj["active"]:
                continue
            card = f"#{obj['id']}"
            if g.ask(f"get {card} Card.IsSolved")["value"] or not g.ask(f"get {card} Card.IsClosed")["value"]:
                continue
            cards.setdefault(g.ask(f"get {card} Card.Answer")["value"], []).append(card)
        pair = next((c for c in cards.values() if len(c) >= 2), None)
        if pair is None:
            g.ask("wait 1")
            continue
        g.ask(f"tap {pair[0]}")
        g.ask("wait 1")
        g.ask(f"tap {pair[1]}")
        g.ask("wait 2")
    g.ask("wait 8")
    reached = g.page_active("Rewards")
    peak = status(g.proc.pid, "VmHWM")
    idle = busy_over(g, 10)
    g.close()
    return reached, peak, idle


def swing(game):
    """Processor use over 3 s after a pull, and the frames drawn a second during its first 1.5 s
    (the swing dies down within 2 s: later frames have nothing to show)."""
    g = Game(game, "--no-splash")
    g.ask("wait 4")
    g.ask("drag @Shapes/Shape_star 1200 300 0.3")
    c0, t0 = cpu_seconds(g.proc.pid), time.monotonic()
    first = g.ask("frames 0")["drawn"]
    swinging = g.ask("wait 1.5")["drawn"]
    fps = (swinging - first) / (time.monotonic() - t0)
    g.ask("wait 1.5")
    busy = (cpu_seconds(g.proc.pid) - c0) / (time.monotonic() - t0) * 100
    g.close()
    return busy, fps


def main():
    game = sys.argv[1] if len(sys.argv) > 1 else "build/shapes-game"
    shown, first, cpu_plain, peak_menu, idle_menu = start_up(game, splash=False)
    print(f"window exists after {shown:.2f} s (splash off)")
    print(f"first menu frame drawn after {first:.2f} s (splash off)")
    print(f"start-up processor time, first 8 s, splash off: {cpu_plain:.2f} s")
    _, _, cpu_splash, peak_splash, _ = start_up(game, splash=True)
    print(f"start-up processor time, first 8 s, splash on: {cpu_splash:.2f} s (peak {peak_splash})")
    print(f"peak resident memory at the start menu: {peak_menu}")
    print(f"still start menu: {idle_menu:.2f} % of one core")
    reached, peak_activity, idle_rewards = memory_activity(game)
    print(f"peak resident memory after a memory activity: {peak_activity} (rewards room reached: {reached})")
    print(f"rewards room nobody touches: {idle_rewards:.1f} % of one core")
    busy, fps = swing(game)
    print(f"a hanging shape swinging (3 s after a pull): {busy:.0f} % of one core; "
          f"{fps:.0f} frames drawn a second while it swings")


if __name__ == "__main__":
    main()
