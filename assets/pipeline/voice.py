"""Voice clips by speech synthesis with festival's HTS voice: the narrator as it is, the robot lower, with a
metallic echo and a light electric buzz (clear first, robotic second).

The game chains clips into sentences ("This is" + "a ball"). Every clip is therefore cut out of a whole
sentence at the synthesiser's own word boundary: a fragment keeps the pitch it has inside the sentence
instead of falling as a sentence end would. Outer ends are trimmed relative to the clip's own loudest
part and keep a short margin, never cutting into the first or last word."""

import os
import re
import subprocess

import audio
import common

LINES = os.path.join(common.VOICE, "lines.tsv")
SHAPE_WORDS = os.path.join(common.VOICE, "shapes.tsv")
RESPELLINGS = os.path.join(common.VOICE, "respellings.tsv")
OBJECTS = os.path.join(common.ART, "objects.tsv")
ROBOT_FOLDER = "RobotVoiceOver/"

# A shape or object name is cut from "<NAME_AFTER> <name>.", a line the game follows with a name from
# "<line> <NAME_BEFORE>.": every name comes after such a line, so its start flows on from one.
NAME_AFTER = "This is"
NAME_BEFORE = "a ball"

VOICES = {
    # A touch slower than the voice's own pace, for small listeners.
    "narrator": {"speed": 0.92, "colour": []},
    # Lower and slower; a short metallic echo (speaking from inside its casing) and a faint 50 Hz buzz.
    "robot": {"speed": 0.9, "colour": ["pitch", "-350", "echo", "0.8", "0.7", "6", "0.3",
                                       "tremolo", "50", "25", "treble", "+2"]},
}

LEAD_S = 0.03   # kept before the first sound of a line
TAIL_S = 0.06   # kept after its last sound (final plosives, the echo)
BELOW_PEAK_DB = 45.0


def respellings():
    return [(r["text"], r["say"]) for r in common.read_table(RESPELLINGS)]


def respell(text, table=None):
    """What the synthesiser is given for a text: words it would spell out or misread, respelled."""
    for written, say in table if table is not None else respellings():
        text = re.sub(r"(?<![\w'])%s(?![\w'])" % re.escape(written), say, text)
    return text


def all_lines():
    """Every voice clip: sound name -> (voice, words, chained), where chained tells that the game follows
    the clip with a shape or object name. Names of shapes and objects come from the catalogue."""
    cat = common.catalogue()
    shape_words = {r["name"]: r["words"] for r in common.read_table(SHAPE_WORDS)}
    object_words = {r["name"]: r["words"] for r in common.read_table(OBJECTS)}
    lines = {}
    for r in common.read_table(LINES):
        lines[r["name"]] = (r["voice"], r["words"], r.get("then") == "name")
    for shape, objects in cat["shapes"].items():
        for name, words in [(shape, shape_words.get(shape))] + [(o, object_words.get(o)) for o in objects]:
            if not words:
                raise SystemExit("assets: no spoken words for %r (assets/voice/shapes.tsv or assets/art/objects.tsv)" % name)
            lines[name] = ("narrator", words, False)
            lines[ROBOT_FOLDER + name] = ("robot", words, False)
    return lines


def sentence_of(words, chained, is_name, table=None):
    """The sentence a clip is cut from and the range of its whitespace tokens that the clip keeps."""
    say = respell(words, table)
    if is_name:
        before = respell(NAME_AFTER, table).split()
        return " ".join(before + say.split()) + ".", (len(before), len(before) + len(say.split()))
    if chained:
        n = len(say.split())
        return say + " " + respell(NAME_BEFORE, table) + ".", (0, n)
    return say, (0, len(say.split()))


def _scheme_string(s):
    return '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'


FESTIVAL_SCRIPT = """
(voice_cmu_us_slt_arctic_hts)
(set! hts_engine_params (append hts_engine_params (list (list "-r" %(speed)s))))
(set! utt (SynthText %(text)s))
(utt.save.wave utt %(wav)s 'riff)
(define (words tok)
  (if tok
      (begin
        (format t "T\\n")
        (mapcar (lambda (w)
                  (if (item.relation w 'Word)
                      (format t "W %%f %%f\\n"
                              (item.feat w "R:SylStructure.daughter1.daughter1.segment_start")
                              (item.feat w "word_end"))))
                (item.daughters tok))
        (words (item.next tok)))))
(words (utt.relation.first utt 'Token))
(mapcar (lambda (s) (format t "S %%s\\n" (item.name s))) (utt.relation.items utt 'Segment))
"""


def synthesise(text, wav, speed=1.0):
    """Speaks a sentence into wav; returns its tokens, each a list of (start, end) seconds of its words,
    and the phones spoken."""
    script = FESTIVAL_SCRIPT % {"speed": speed, "text": _scheme_string(text), "wav": _scheme_string(wav)}
    out = subprocess.run(["festival", "--pipe"], input=script, capture_output=True, text=True, check=True).stdout
    tokens, phones = [], []
    for line in out.splitlines():
        parts = line.split()
        if parts[:1] == ["T"]:
            tokens.append([])
        elif parts[:1] == ["W"] and tokens:
            tokens[-1].append((float(parts[1]), float(parts[2])))
        elif parts[:1] == ["S"]:
            phones.append(parts[1])
    if not os.path.exists(wav):
        raise RuntimeError("festival wrote nothing for %r" % text)
    return tokens, phones


def phones(text):
    """The phones festival says for a text, after respelling (pauses left out)."""
    with audio.workdir() as tmp:
        _, ph = synthesise(respell(text), os.path.join(tmp, "p.wav"))
    return [p for p in ph if p != "pau"]


def cut(x, tokens, keep, rate=audio.RATE):
    """The samples of tokens keep[0] .. keep[1] - 1 of a spoken sentence.

    A side that is a word boundary inside the sentence is cut there, at the nearest zero crossing. A side
    that is the sentence's own start or end reaches out to where the sound really begins or dies away
    (relative to the loudest part of the clip) plus a short margin, and never in front of the first or
    behind the last word, whatever the level."""
    spoken = [i for i, t in enumerate(tokens) if t]
    first, last = spoken[0], spoken[-1]
    kept = [tokens[i] for i in range(keep[0], keep[1]) if i < len(tokens) and tokens[i]]
    if not kept:
        raise ValueError("no words in tokens %r of the sentence" % (keep,))
    word_start, word_end = kept[0][0][0], kept[-1][-1][1]
    onset, offset = audio.sound_bounds(x, rate, BELOW_PEAK_DB)
    reach = int(0.002 * rate)
    if keep[0] <= first:
        # The first sound may not lie far before the first word (that would be noise, not speech).
        onset = max(onset, int((word_start - 0.1) * rate))
        a = max(0, min(onset, int(word_start * rate)) - int(LEAD_S * rate))
    else:
        a = audio.zero_crossing_near(x, int(word_start * rate), reach)
    if keep[1] > last:
        offset = min(offset, int((word_end + 0.25) * rate))
        b = min(len(x), max(offset, int(word_end * rate)) + int(TAIL_S * rate))
    else:
        b = audio.zero_crossing_near(x, int(word_end * rate), reach)
    return x[a:b]


def speak(task):
    a = task["args"]
    style = VOICES[a["voice"]]
    with audio.workdir() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        tokens, _ = synthesise(a["sentence"], raw, style["speed"])
        # The colour keeps the timing (pitch changes the pitch only), so the word times still hold.
        x = audio.read(raw, audio.RATE, ["rate", "-v", audio.RATE] + style["colour"])
        clip = cut(x, tokens, a["keep"])
        audio.finish(clip, task["outputs"][0], audio.LOUDNESS_LUFS, audio.VOICE_CEILING_DB)


def tasks(env, _previous):
    out = []
    table = respellings()
    names = set(all_names())
    for name, (voice, words, chained) in sorted(all_lines().items()):
        sentence, keep = sentence_of(words, chained, name in names, table)
        out.append({"id": "voice/" + name, "fn": "voice.speak", "uses": ["audio"], "cost": 3,
                    "args": {"voice": voice, "sentence": sentence, "keep": list(keep)},
                    "outputs": [os.path.join(env["out"], "Sounds", name + ".wav")]})
    return out


def all_names():
    """The sound names of the shape and object clips, in both voices."""
    cat = common.catalogue()
    names = []
    for shape, objects in cat["shapes"].items():
        for n in [shape] + list(objects):
            names += [n, ROBOT_FOLDER + n]
    return names
