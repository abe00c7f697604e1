"""The five activities played to the rewards room through the driver, as a child would, reading the
screen only (find, get, pos). Each play function starts right after the tap that opens its page.
"""
import json
import os

CATALOGUE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "data", "Shapes.json")


def shapes():
    with open(CATALOGUE, encoding="utf-8") as f:
        return json.load(f)["shapes"]


def wait_for_page(g, name, seconds, step=0.5):
    waited = 0.0
    while waited <= seconds:
        if g.page_active(name):
            return True
        g.ask(f"wait {step}")
        waited += step
    return False


def play_learn(g):
    g.ask("wait 4.3")
    give_up = g.now() + 400  # each box takes about ten seconds
    while g.now() < give_up:
        if g.page_active("Rewards"):
            break
        box = g.get("@LearnGame", "LearnGamePage.CurrentBox")
        path = box.get("object") if isinstance(box, dict) else None
        ready = path and g.get(f"@{path}", "Box.IsEmpty") and not g.get(f"@{path}", "Box.IsAnimatoinStarted")
        row = sorted(g.ask(f"pos #{o['id']}")["screen"] for o in g.ask("find LearnGame/Stage/Shapes/Shape*")["objects"]
                     if o["active"] and "Shape" in o["components"])
        if not ready or not row:
            g.ask("wait 0.25")
            continue
        x, y = row[-1]
        target = g.ask(f"pos @{path}")["screen"]
        g.ask(f"drag {x} {y} {target[0]} {target[1]} 0.8")
        g.ask("wait 0.4")
        lever = g.ask("pos @LearnGame/Stage/Robot/Lever")["screen"]
        g.ask(f"drag {lever[0]} {lever[1] + 80} {lever[0]} {lever[1] - 100} 0.25")
        g.ask("wait 0.6")
    return wait_for_page(g, "Rewards", 40)


def play_sort(g):
    g.ask("wait 4")
    for _ in range(40):
        if g.page_active("Rewards") or g.get("@SortGame", "SortGamePage.IsGameFinished"):
            break
        index = g.get("@SortGame/Wheel", "FerrisWheel.IndexCurrentCabin")
        cabin = f"@Cabin{index % 15}"
        shape = g.get(cabin, "Cabin.ShapeName")
        target = next((f"#{o['id']}" for o in g.ask("find SortGame/Answers/ItemAnswer")["objects"]
                       if o["active"] and g.get(f"#{o['id']}", "ItemAnswer.ShapeName") == shape), None)
        if target is None:
            g.ask("wait 0.5")
            continue
        start = g.ask(f"pos {target}")["screen"]
        end = g.ask(f"pos {cabin}/Box")["screen"]
        g.ask(f"drag {start[0]} {start[1]} {end[0]} {end[1]} 0.5")
        for _ in range(20):
            if g.get("@SortGame/Wheel", "FerrisWheel.IndexCurrentCabin") != index or \
                    g.get("@SortGame", "SortGamePage.IsGameFinished"):
                break
            g.ask("wait 0.5")
        g.ask("wait 0.3")
    return wait_for_page(g, "Rewards", 12)


def play_identify(g):
    catalogue = shapes()
    for _ in range(40):
        if g.get("@IdentifyGame/Train", "Train.IndexCurrentWagon") >= 0:
            break
        g.ask("wait 0.1")
    for _ in range(8):
        for _ in range(60):
            if not g.get("@IdentifyGame/Train", "Train.IsAnimationStarted"):
                break
            g.ask("wait 0.1")
        index = max(g.get("@IdentifyGame/Train", "Train.IndexCurrentWagon"), 0)
        obj = g.get(f"@IdentifyGame/Wagon:{index}", "Wagon.ObjectName")
        shape = next(s for s, objects in catalogue.items() if obj in objects)
        g.ask(f"tap @IdentifyGame/ShapeButtons/{shape}")
    return wait_for_page(g, "Rewards", 12)


def play_find(g):
    catalogue = shapes()
    g.ask("wait 3")
    shape = g.get("@FindGame", "FindGamePage.CurrentShape")
    for _ in range(3):
        target = None
        for obj in g.ask("find FindGame/Room/Places/*")["objects"]:
            if not obj["active"] or "HidenAnswerItem" not in obj["components"]:
                continue
            place = f"#{obj['id']}"
            if not g.get(place, "HidenAnswerItem.IsSnapped") and \
                    g.get(place, "HidenAnswerItem.ObjectName") in catalogue[shape]:
                target = place
                break
        if target is None:
            break
        g.ask(f"tap {target}")
        g.ask("wait 2.1")
    return wait_for_page(g, "Rewards", 12)


def play_memory(g):
    g.ask("wait 1")
    for _ in range(60):
        if g.page_active("Rewards"):
            break
        cards = {}
        for obj in g.ask("find MemoryGame/Cards/Card*")["objects"]:
            card = f"#{obj['id']}"
            if obj["active"] and not g.get(card, "Card.IsSolved"):
                cards.setdefault(g.get(card, "Card.Answer"), []).append(card)
        pair = next((c for c in cards.values() if len(c) >= 2), None)
        if pair is None:
            g.ask("wait 0.5")
            continue
        # A card left face up is the open one of its pair: only the closed ones are tapped.
        closed = [card for card in pair[:2] if g.get(card, "Card.IsClosed")]
        for card in closed:
            g.ask(f"tap {card}")
            g.ask("wait 0.7")
        g.ask("wait 0.5")
    return wait_for_page(g, "Rewards", 12)


PLAYERS = {"LearnGame": play_learn, "SortGame": play_sort, "IdentifyGame": play_identify,
           "FindGame": play_find, "MemoryGame": play_memory}


def open_gift(g):
    """The rewards room after an activity: waits for the gift box, taps it, waits for the next game."""
    for _ in range(40):
        if g.any_active("GiftBox") and g.get("@GiftBox", "BoxCollider.Enabled"):
            break
        g.ask("wait 0.25")
    else:
        return False
    g.ask("tap @GiftBox")
    for _ in range(40):
        if g.any_active("NextGameButton"):
            return True
        g.ask("wait 0.25")
    return False


def play_and_report(page, button, argv):
    """The body of tools/play-<activity>.py:

        tools/play-<activity>.py BUILD/shapes-game [--window] [VISITS]

    Plays the activity VISITS times (1 by default) from the game selection to its rewards room and
    prints how many visits got there, the game's peak resident memory (VmHWM) and its memory now (VmRSS),
    and how fast it ran (simulated seconds per real second)."""
    import time

    from driver_client import Game

    args = [a for a in argv if a != "--window"]
    window = "--window" in argv
    visits = int(args[1]) if len(args) > 1 else 1
    g = Game(args[0] if args else "build/shapes-game", window=window)
    g.ask("wait 1.5")
    g.ask("tap @PlayButton")
    g.ask("wait 1.5")
    started, t0 = time.monotonic(), g.now()
    reached = 0
    for _ in range(visits):
        g.ask(f"tap {button}")
        if PLAYERS[page](g):
            reached += 1
        # The rewards room may still be giving its toy and let the first Escape pass
        for _ in range(4):
            g.ask("key escape")
            g.ask("wait 1.5")
            if g.page_active("SelectGame"):
                break
    simulated, real = g.now() - t0, time.monotonic() - started
    memory = g.memory()
    g.quit()
    print(f"rewards room reached: {reached} of {visits} visits")
    print(f"peak resident memory after {visits} {page} visits: {memory['VmHWM']}; now {memory['VmRSS']}")
    print(f"{'window' if window else 'headless'} speed: {simulated:.0f} simulated seconds in {real:.2f} s: "
          f"{simulated / real:.0f} x real time")
