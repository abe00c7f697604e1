"""A game under the driver, for the figure scripts: start it, ask it commands, read its memory.

    from driver_client import Game
    g = Game("build/shapes-game")           # headless; window=True for a real window
    g.ask("wait 1.5"); g.page_active("StartMenu"); g.memory()["VmHWM"]; g.quit()
"""
import json
import os
import subprocess
import tempfile


class Game:
    def __init__(self, program, window=False, seed=None, prefs=None):
        self.prefs = prefs or os.path.join(tempfile.mkdtemp(), "prefs")
        command = [program, "--no-splash", "--prefs", self.prefs, "--driver"]
        if not window:
            command.insert(1, "--headless")
        if seed is not None:
            command += ["--seed", str(seed)]
        self.proc = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def ask(self, command):
        self.proc.stdin.write(command + "\n")
        self.proc.stdin.flush()
        answer = json.loads(self.proc.stdout.readline())
        if not answer.get("ok"):
            raise SystemExit(f"{command}: {answer}")
        return answer

    def get(self, target, field):
        return self.ask(f"get {target} {field}")["value"]

    def now(self):
        return self.ask("frames 0")["t"]

    def page_active(self, name):
        return any(o["active"] for o in self.ask(f"find {name}")["objects"] if o["path"] == f"Root/{name}")

    def any_active(self, name):
        return any(o["active"] for o in self.ask(f"find {name}")["objects"])

    def memory(self):
        """The Vm lines of the game's /proc status (VmHWM: the peak resident memory so far)."""
        with open(f"/proc/{self.proc.pid}/status") as status:
            return {k: v.strip() for k, v in (line.split(":", 1) for line in status if line.startswith("Vm"))}

    def reset_peak(self):
        """Starts a new peak: VmHWM falls to the memory resident now."""
        with open(f"/proc/{self.proc.pid}/clear_refs", "w") as f:
            f.write("5")

    def quit(self):
        self.ask("quit")
        self.proc.wait()
