"""Voice clips by speech synthesis: the narrator with festival's HTS voice, the robot with espeak-ng."""

import os
import subprocess

import audio
import common

LINES = os.path.join(common.VOICE, "lines.tsv")
SHAPE_WORDS = os.path.join(common.VOICE, "shapes.tsv")
OBJECTS = os.path.join(common.ART, "objects.tsv")
ROBOT_FOLDER = "RobotVoiceOver/"

NARRATOR_RMS_DB = -17.0
ROBOT_RMS_DB = -18.0


def all_lines():
    """Every voice clip: sound name -> (voice, words). Names of shapes and objects come from the catalogue."""
    cat = common.catalogue()
    shape_words = {r["name"]: r["words"] for r in common.read_table(SHAPE_WORDS)}
    object_words = {r["name"]: r["words"] for r in common.read_table(OBJECTS)}
    lines = {}
    for r in common.read_table(LINES):
        lines[r["name"]] = (r["voice"], r["words"])
    for shape, objects in cat["shapes"].items():
        for name, words in [(shape, shape_words.get(shape))] + [(o, object_words.get(o)) for o in objects]:
            if not words:
                raise SystemExit("assets: no spoken words for %r (assets/voice/shapes.tsv or assets/art/objects.tsv)" % name)
            lines[name] = ("narrator", words)
            lines[ROBOT_FOLDER + name] = ("robot", words)
    return lines


def speak(task):
    voice = task["args"]["voice"]
    words = task["args"]["words"]
    with audio.workdir() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        trimmed = os.path.join(tmp, "trimmed.wav")
        if voice == "narrator":
            subprocess.run(["text2wave", "-eval", "(voice_cmu_us_slt_arctic_hts)", "-o", raw],
                           input=(words + "\n").encode(), check=True, stdout=subprocess.DEVNULL,
                           stderr=subprocess.PIPE)
            colour = []
            target = NARRATOR_RMS_DB
        elif voice == "robot":
            audio.run("espeak-ng", "-v", "en-us+robosoft", "-s", "145", "-p", "42", "-w", raw, words)
            # A short metallic echo makes the robot sound like it speaks from inside its casing.
            colour = ["echo", "0.8", "0.75", "7", "0.35", "treble", "+3"]
            target = ROBOT_RMS_DB
        else:
            raise ValueError("unknown voice " + voice)
        # Silence is trimmed at both ends (the second pass works on the reversed clip).
        audio.sox(raw, trimmed, "rate", "-v", audio.RATE, "channels", "1",
                  "silence", "1", "0.01", "0.4%", "reverse", "silence", "1", "0.01", "0.4%", "reverse", *colour)
        audio.finish(trimmed, task["outputs"][0], peak_db=-1.0, rms_db=target, pad=(0.02, 0.05))


def tasks(env, _previous):
    out = []
    for name, (voice, words) in sorted(all_lines().items()):
        out.append({"id": "voice/" + name, "fn": "voice.speak", "uses": ["audio"], "cost": 3,
                    "args": {"voice": voice, "words": words},
                    "outputs": [os.path.join(env["out"], "Sounds", name + ".wav")]})
    return out
