"""A game run through the driver, for the figures scripts (tools/play-*.py).

    from driver_client import Game
    game = Game("build/shapes-game")      # headless; Game(path, window=True) opens a window
    game.open_activity("@SortButton")
    game.get("@SortGame/Wheel", "FerrisWheel.IndexCurrentCabin")
    print(game.memory()["VmHWM"])
    game.quit()

Every command must be answered with "ok"; anything else ends the script with the answer.
"""
import json
import os
import subprocess
import tempfile


class Game:
    def __init__(self, program, window=False):
        prefs = os.path.join(tempfile.mkdtemp(), "prefs")
        self.proc = subprocess.Popen([program] + ([] if window else ["--headless"]) +
                                     ["--no-splash", "--prefs", prefs, "--driver"],
                                     stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise SystemExit(f"{command}: {answer}")
        return answer

    def get(self, target, field):
        return self.ask(f"get {target} {field}")["value"]

    def time(self):
        """The simulated time now, in seconds."""
        return self.ask("frames 0")["t"]

    def page_active(self, name):
        return any(o["active"] for o in self.ask(f"find {name}")["objects"] if o["path"] == f"Root/{name}")

    def open_activity(self, button):
        """From the start menu through the game selection into an activity ("@FindButton")."""
        self.ask("wait 1.5")
        self.ask("tap @PlayButton")
        self.ask("wait 1.5")
        self.ask(f"tap {button}")

    def wait_for_page(self, name, seconds=10.0, step=0.1):
        """Waits until the page is shown or the time is up; says whether it is shown."""
        for _ in range(int(seconds / step)):
            if self.page_active(name):
                return True
            self.ask(f"wait {step}")
        return self.page_active(name)

    def memory(self):
        """The process's memory figures (VmHWM is the peak resident memory, VmRSS the current one)."""
        with open(f"/proc/{self.proc.pid}/status") as status:
            return {k: v.strip() for k, v in (line.split(":", 1) for line in status if line.startswith("Vm"))}

    def quit(self):
        self.ask("quit")
        self.proc.wait()
