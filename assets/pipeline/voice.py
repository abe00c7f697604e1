"""Voice clips by speech synthesis with festival's HTS voice: the narrator as it is, the robot lower, with a
metallic echo and a light electric buzz (clear first, robotic second).

The game chains clips into sentences ("This is" + "a ball"). Every clip is therefore cut out of a whole
sentence at the synthesiser's own word boundary: a fragment keeps the pitch it has inside the sentence
instead of falling as a sentence end would. Outer ends are trimmed relative to the clip's own loudest
part and keep a short margin, never cutting into the first or last word. A stop that ends a sentence is
given a crisp release and nothing after it (see clear_final_stop)."""

import collections
import math
import os
import re
import subprocess

import numpy as np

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

# A stop that ends a line is said as a careful speaker says it to a small child: a crisp release that can
# be heard, and nothing after it. The synthesiser's own final release is often missing or very faint
# ("a heart" ends on a "d" or on nothing) or trails off in a voiced murmur that sounds like one more
# syllable ("a book" as "a bucket").
RELEASE_BELOW_PEAK_DB = 15.0  # a release is raised to this far under the line's loudest part (not lowered)
RELEASE_MAX_GAIN_DB = 20.0    # ... by at most this much
RELEASE_S = 0.025             # burst and aspiration kept after the release starts
RELEASE_FADE_S = 0.015        # then faded out, and silence after
RELEASE_RISE_DB = 15.0        # a release starts where the level rises this far over the closure
CLOSURE_BELOW_PEAK_DB = 35.0  # a closure is at least this far under the loudest part: silence


def respellings():
    return [(r["text"], r["say"]) for r in common.read_table(RESPELLINGS)]


def respell(text, table=None):
    """What the synthesiser is given for a text: words it would spell out or misread, respelled."""
    for written, say in table if table is not None else respellings():
        text = re.sub(r"(?<![\w'])%s(?![\w'])" % re.escape(written), say, text)
    return text


# A voice clip: who says it, the words as written, whether the game follows it with a shape or object name
# (chained), and whether it is such a name itself.
Line = collections.namedtuple("Line", "voice words chained is_name")


def all_lines():
    """Every voice clip: sound name -> Line. Names of shapes and objects come from the catalogue."""
    cat = common.catalogue()
    shape_words = {r["name"]: r["words"] for r in common.read_table(SHAPE_WORDS)}
    object_words = {r["name"]: r["words"] for r in common.read_table(OBJECTS)}
    lines = {}
    for r in common.read_table(LINES):
        lines[r["name"]] = Line(r["voice"], r["words"], r.get("then") == "name", False)
    for shape, objects in cat["shapes"].items():
        for name, words in [(shape, shape_words.get(shape))] + [(o, object_words.get(o)) for o in objects]:
            if not words:
                raise SystemExit("assets: no spoken words for %r (assets/voice/shapes.tsv or assets/art/objects.tsv)" % name)
            lines[name] = Line("narrator", words, False, True)
            lines[ROBOT_FOLDER + name] = Line("robot", words, False, True)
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
        (format t "T %%s\\n" (item.name tok))
        (mapcar (lambda (w)
                  (if (item.relation w 'Word)
                      (format t "W %%f %%f %%s\\n"
                              (item.feat w "R:SylStructure.daughter1.daughter1.segment_start")
                              (item.feat w "word_end")
                              (item.name w))))
                (item.daughters tok))
        (words (item.next tok)))))
(words (utt.relation.first utt 'Token))
(mapcar (lambda (s) (format t "S %%s %%f %%f %%s\\n" (item.name s) (item.feat s "segment_start")
                             (item.feat s "end") (item.feat s "ph_ctype")))
        (utt.relation.items utt 'Segment))
"""


# A phone as festival spoke it: its name, start and end in seconds, and whether it is a stop (p t k b d g).
Phone = collections.namedtuple("Phone", "name start end stop")


def spelled_out(said):
    """The tokens that the synthesiser said letter by letter ("Hmm" as "H M M"), from (token, [words])."""
    return [token for token, words in said
            if len(words) > 1 and all(len(w) == 1 and w.isalpha() for w in words)]


def synthesise(text, wav, speed=1.0):
    """Speaks a sentence into wav; returns its tokens, each a list of (start, end) seconds of its words,
    and the phones spoken (Phone). A word the synthesiser would spell out letter by letter is an error: it
    needs a respelling."""
    script = FESTIVAL_SCRIPT % {"speed": speed, "text": _scheme_string(text), "wav": _scheme_string(wav)}
    out = subprocess.run(["festival", "--pipe"], input=script, capture_output=True, text=True, check=True).stdout
    tokens, said, phones = [], [], []
    for line in out.splitlines():
        parts = line.split()
        if parts[:1] == ["T"]:
            tokens.append([])
            said.append((" ".join(parts[1:]), []))
        elif parts[:1] == ["W"] and tokens:
            tokens[-1].append((float(parts[1]), float(parts[2])))
            said[-1][1].append(" ".join(parts[3:]))
        elif parts[:1] == ["S"]:
            phones.append(Phone(parts[1], float(parts[2]), float(parts[3]), parts[4] == "s"))
    if not os.path.exists(wav):
        raise RuntimeError("festival wrote nothing for %r" % text)
    spelled = spelled_out(said)
    if spelled:
        raise RuntimeError("festival spells %s letter by letter in %r: give it a respelling in %s"
                           % (", ".join(repr(t) for t in spelled), text, os.path.relpath(RESPELLINGS, common.ASSETS)))
    return tokens, phones


def phones(text):
    """The phones festival says for a text, after respelling (pauses left out)."""
    with audio.workdir() as tmp:
        _, ph = synthesise(respell(text), os.path.join(tmp, "p.wav"))
    return [p.name for p in ph if p.name != "pau"]


def spoken_tokens(tokens):
    """The indices of the first and last tokens that have words (punctuation alone has none)."""
    spoken = [i for i, t in enumerate(tokens) if t]
    return spoken[0], spoken[-1]


def ends_sentence(tokens, keep):
    """Whether a clip keeping tokens keep[0] .. keep[1] - 1 ends where the sentence ends (a fragment the
    game chains to a name does not: its last sound flows on into the name)."""
    return keep[1] > spoken_tokens(tokens)[1]


def cut(x, tokens, keep, rate=audio.RATE):
    """The samples of tokens keep[0] .. keep[1] - 1 of a spoken sentence.

    A side that is a word boundary inside the sentence is cut there, at the nearest zero crossing. A side
    that is the sentence's own start or end reaches out to where the sound really begins or dies away
    (relative to the loudest part of the clip) plus a short margin, and never in front of the first or
    behind the last word, whatever the level."""
    first = spoken_tokens(tokens)[0]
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
    if ends_sentence(tokens, keep):
        offset = min(offset, int((word_end + 0.25) * rate))
        b = min(len(x), max(offset, int(word_end * rate)) + int(TAIL_S * rate))
    else:
        b = audio.zero_crossing_near(x, int(word_end * rate), reach)
    return x[a:b]


def release_onset(x, start, end, rate=audio.RATE):
    """Where the release of a stop spoken from start to end (seconds) begins: the moment the level climbs
    RELEASE_RISE_DB out of the silence of its closure (a closure is CLOSURE_BELOW_PEAK_DB under the
    sentence's loudest part or more; a voiced stop that never falls silent has none). Of several such
    climbs the largest. None if there is none: festival said the stop without a release."""
    a, b = int(start * rate), min(len(x), int(end * rate))
    env, n = audio.envelope_db(x[a:b], rate, 0.002)
    if len(env) < 4:
        return None
    silent = np.max(audio.envelope_db(x, rate, 0.005)[0]) - CLOSURE_BELOW_PEAK_DB
    floor = np.minimum.accumulate(env)
    climb = np.where(floor < silent, env - floor, 0.0)
    top = int(np.argmax(climb))
    if climb[top] < RELEASE_RISE_DB:
        return None
    closure = int(np.nonzero(env[:top + 1] == floor[top])[0][-1])
    rise = np.nonzero(env[closure:top + 1] > env[closure] + RELEASE_RISE_DB)[0]
    return a + (closure + int(rise[0])) * n


# Where the energy of a stop's burst lies, by the place it is made: the lips (p b) give a low, diffuse
# burst, the tongue tip (t d) a high hiss, the back of the tongue (k g) a compact mid-range one.
BURST_BANDS = {"p": (500, 2500), "b": (500, 2500), "t": (3500, 8000), "d": (3500, 8000),
               "k": (1500, 3500), "g": (1500, 3500)}


def burst(stop, length, rate=audio.RATE):
    """A made release for a stop festival left unreleased or nearly so: a short band of noise for its
    place, a sharp onset and a quick decay (unit level; deterministic, so a build gives the same clip every
    time)."""
    lo, hi = BURST_BANDS.get(stop, (1000, 6000))
    noise = np.random.RandomState(11).randn(length)
    spectrum = np.fft.rfft(noise)
    f = np.fft.rfftfreq(length, 1.0 / rate)
    spectrum[(f < lo) | (f > hi)] = 0.0
    band = np.fft.irfft(spectrum, length)
    t = np.arange(length) / rate
    shape = np.minimum(1.0, t / 0.001) * np.exp(-t / 0.008)
    return band * shape


def clear_final_stop(x, phones, rate=audio.RATE):
    """A sentence whose last sound is a stop, with that stop's release raised to be heard and cut short
    after its burst and aspiration. Where festival gave the stop no release, or one too faint to raise by
    RELEASE_MAX_GAIN_DB (what is left of it is a low thump, not a burst), a short burst of the stop's kind
    goes in instead. Anything else is left as it is."""
    spoken = [p for p in phones if p.name != "pau"]
    if not spoken or not spoken[-1].stop:
        return x
    last = spoken[-1]
    keep, fade, ramp = int(RELEASE_S * rate), int(RELEASE_FADE_S * rate), int(0.002 * rate)
    target = np.max(audio.envelope_db(x, rate, 0.005)[0]) - RELEASE_BELOW_PEAK_DB
    # The release may come a little after the end festival gives the stop.
    at = release_onset(x, last.start, last.end + 0.05, rate)
    gain_db = 0.0
    if at is None:
        at = int(last.end * rate)
        made = True
    else:
        need = target - np.max(audio.envelope_db(x[at:at + keep], rate, 0.005)[0])
        made = need > RELEASE_MAX_GAIN_DB
        if not made:
            gain_db = max(0.0, need)
    if at < ramp or at + keep + fade > len(x):
        return x
    y = np.array(x, dtype=np.float64)
    if made:
        b = burst(last.name, keep + fade, rate)
        y[at:at + keep + fade] += b * 10 ** ((target - np.max(audio.envelope_db(b, rate, 0.005)[0])) / 20.0)
    g = np.full(len(y) - at + ramp, 10 ** (gain_db / 20.0))
    g[:ramp] = np.linspace(1.0, g[ramp], ramp)
    g[ramp + keep:ramp + keep + fade] *= np.cos(np.linspace(0.0, math.pi / 2, fade)) ** 2
    g[ramp + keep + fade:] = 0.0
    y[at - ramp:] *= g[:len(y) - at + ramp]
    return y


def speak(task):
    a = task["args"]
    style = VOICES[a["voice"]]
    with audio.workdir() as tmp:
        raw = os.path.join(tmp, "raw.wav")
        tokens, phones = synthesise(a["sentence"], raw, style["speed"])
        x = audio.read(raw, audio.RATE, ["rate", "-v", audio.RATE])
        if ends_sentence(tokens, a["keep"]):
            x = clear_final_stop(x, phones)
        # The colour keeps the timing (pitch changes the pitch only), so the word times still hold.
        if style["colour"]:
            x = audio.filtered(x, style["colour"])
        clip = cut(x, tokens, a["keep"])
        audio.finish(clip, task["outputs"][0], audio.LOUDNESS_LUFS, audio.VOICE_CEILING_DB)


def tasks(env, _previous):
    out = []
    table = respellings()
    for name, line in sorted(all_lines().items()):
        sentence, keep = sentence_of(line.words, line.chained, line.is_name, table)
        out.append({"id": "voice/" + name, "fn": "voice.speak", "uses": ["audio"], "cost": 3,
                    "args": {"voice": line.voice, "sentence": sentence, "keep": list(keep)},
                    "outputs": [os.path.join(env["out"], "Sounds", name + ".wav")]})
    return out
