"""The include-rules checker on small made-up source trees: it must report what it promises to catch,
and stay quiet about trees that keep the rules, or the suite's check of the real tree means nothing."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "include-rules.py")


def check(files):
    """Runs the checker over a tree of {path: [included paths]}; gives (exit status, output)."""
    with tempfile.TemporaryDirectory() as root:
        for path, includes in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w", encoding="utf-8") as f:
                f.write("#pragma once\n#include <vector>\n")
                f.writelines('#include "%s"\n' % target for target in includes)
        run = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
        return run.returncode, run.stdout


# Trees every one of which breaks a rule, each with the words its report must hold.
FAULTS = [
    ("a cycle of two library areas",
     {"QuillfernLib/Pages/Page.h": ["QuillfernLib/Popup/PopUp.h"],
      "QuillfernLib/Popup/PopUp.cpp": ["QuillfernLib/Pages/Page.h"],
      "QuillfernLib/Popup/PopUp.h": []},
     ["in a circle: QuillfernLib/Pages, QuillfernLib/Popup",
      "QuillfernLib/Pages/Page.h includes QuillfernLib/Popup/PopUp.h",
      "QuillfernLib/Popup/PopUp.cpp includes QuillfernLib/Pages/Page.h"]),
    ("a cycle through three game folders",
     {"game/Pages/A.h": ["game/TasksManagers/B.h"],
      "game/TasksManagers/B.cpp": ["game/Scripts/C.h"],
      "game/TasksManagers/B.h": [],
      "game/Scripts/C.cpp": ["game/Pages/A.h"],
      "game/Scripts/C.h": []},
     ["in a circle: game/Pages, game/Scripts, game/TasksManagers"]),
    ("a folder and a subfolder of it that is not Widgets",
     {"QuillfernLib/Pages/Page.cpp": ["QuillfernLib/Pages/Buttons/Button.h"],
      "QuillfernLib/Pages/Page.h": [],
      "QuillfernLib/Pages/Buttons/Button.cpp": ["QuillfernLib/Pages/Page.h"],
      "QuillfernLib/Pages/Buttons/Button.h": []},
     ["in a circle: QuillfernLib/Pages, QuillfernLib/Pages/Buttons"]),
    ("the engine including the library",
     {"engine/core/Thing.cpp": ["QuillfernLib/Pages/Page.h"],
      "QuillfernLib/Pages/Page.h": []},
     ["a lower layer includes a higher one: engine/core/Thing.cpp includes QuillfernLib/Pages/Page.h"]),
    ("the library including the game",
     {"QuillfernLib/Pages/Page.cpp": ["game/Pages/Start.h"],
      "game/Pages/Start.h": []},
     ["a lower layer includes a higher one: QuillfernLib/Pages/Page.cpp includes game/Pages/Start.h"]),
]

# Trees that keep the rules.
CLEAN = [
    ("layers and areas that point one way",
     {"engine/core/Event.h": [],
      "QuillfernLib/Pages/Page.h": ["engine/core/Event.h"],
      "QuillfernLib/Popup/PopUp.cpp": ["QuillfernLib/Pages/Page.h", "engine/core/Event.h"],
      "game/Pages/Start.cpp": ["QuillfernLib/Popup/PopUp.h", "QuillfernLib/Pages/Page.h"]}),
    ("an area and its Widgets subfolder, which count as one folder",
     {"QuillfernLib/Pages/Page.cpp": ["QuillfernLib/Pages/Widgets/Controller.h"],
      "QuillfernLib/Pages/Widgets/Controller.cpp": ["QuillfernLib/Pages/Page.h"],
      "QuillfernLib/Pages/Page.h": [], "QuillfernLib/Pages/Widgets/Controller.h": []}),
    ("includes of third-party and standard headers",
     {"engine/core/Json.cpp": ["nlohmann/json.hpp", "SDL.h"]}),
]


class IncludeRulesTest(unittest.TestCase):
    def test_every_broken_rule_is_reported_with_the_includes_that_break_it(self):
        for name, tree, expected in FAULTS:
            with self.subTest(name):
                status, output = check(tree)
                self.assertEqual(status, 1, output)
                for words in expected:
                    self.assertIn(words, output)

    def test_trees_that_keep_the_rules_pass_silently(self):
        for name, tree in CLEAN:
            with self.subTest(name):
                status, output = check(tree)
                self.assertEqual((status, output), (0, ""))


if __name__ == "__main__":
    unittest.main()
