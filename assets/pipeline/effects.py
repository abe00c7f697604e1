"""Sound effects and the toys' sounds, synthesised with sox (and a few little tunes with fluidsynth)."""

import os
import random

import audio
import common

TABLE = os.path.join(common.SOUND, "effects.tsv")
TOYS = os.path.join(common.ART, "toys.tsv")
TOY_FOLDER = "SoundEffects/Toys/"


class Mixer:
    """Builds a clip from layers placed in time; every layer is a sox command on its own file."""

    def __init__(self, tmp):
        self.tmp = tmp
        self.parts = []
        self.count = 0

    def _name(self):
        self.count += 1
        return os.path.join(self.tmp, "l%03d.wav" % self.count)

    def synth(self, start, dur, *gen, fx=(), vol=1.0):
        path = self._name()
        audio.sox("-n", "-r", audio.RATE, "-c", 1, path, "synth", "%.4f" % dur, *gen, "remix", "-", *fx)
        self.parts.append((start, path, vol))
        return path

    def file(self, start, path, vol=1.0, fx=()):
        if fx:
            out = self._name()
            audio.sox(path, "-r", audio.RATE, "-c", 1, out, *fx)
            path = out
        self.parts.append((start, path, vol))

    def bell(self, start, freq, dur=0.5, vol=0.5):
        self.synth(start, dur, "sine", freq, "sine", freq * 2.76, "sine", freq * 5.4,
                   fx=("fade", "l", "0.002", dur, dur * 0.98, "vol", "0.6"), vol=vol)

    def click(self, start, vol=0.6, hp=2500, dur=0.012):
        self.synth(start, dur, "whitenoise", fx=("highpass", hp, "fade", "q", "0.001", dur, dur * 0.8), vol=vol)

    def midi(self, start, midi, end_beats, vol=1.0):
        """A little tune rendered with the sound font, cut (with a short fade) end_beats after its start."""
        mid = os.path.join(self.tmp, "m%03d.mid" % self.count)
        self.count += 1
        midi.save(mid, end_beats)
        wav = self._name()
        audio.render_midi(mid, wav, gain=0.8)
        end = end_beats * 60.0 / midi.bpm
        self.file(start, wav, vol, fx=("channels", "1", "trim", "0", "%.3f" % end, "fade", "t", "0", "%.3f" % end, "0.35"))

    def render(self, fx=()):
        padded = []
        for i, (start, path, vol) in enumerate(self.parts):
            p = os.path.join(self.tmp, "p%03d.wav" % i)
            audio.sox(path, "-r", audio.RATE, "-c", 1, p, "pad", "%.4f" % start, "0")
            padded.append(("-v", "%.3f" % vol, p))
        out = os.path.join(self.tmp, "mix.wav")
        if len(padded) == 1:
            audio.sox(*padded[0], "-b", 32, "-e", "floating-point", out, *fx)
        else:
            audio.sox("-m", *[x for p in padded for x in p], "-b", 32, "-e", "floating-point", out, *fx)
        return out


# ---------------------------------------------------------------- recipes (each fills a Mixer)

def gift_appear(m):
    m.synth(0, 0.55, "pinknoise", fx=("highpass", 600, "lowpass", 5000, "fade", "h", 0.35, 0.55, 0.2, "bend", "0,600,0.5"), vol=0.5)
    for i, f in enumerate((1047, 1319, 1568, 2093)):
        m.bell(0.42 + i * 0.06, f, 0.7, 0.45)


def gift_touch(m):
    for i, f in enumerate((1175, 1397, 1568, 1760, 2093, 2349, 2794)):
        m.bell(i * 0.065, f, 0.6, 0.4)


def transformation(m):
    m.synth(0, 2.3, "sine", "300-1600", fx=("tremolo", 11, 60, "fade", "q", 0.3, 2.3, 0.6), vol=0.35)
    m.synth(0, 2.3, "triangle", "450-2400", fx=("tremolo", 7, 50, "fade", "q", 0.4, 2.3, 0.7), vol=0.15)
    rnd = random.Random(3)
    notes = [1047, 1175, 1319, 1568, 1760, 2093, 2349, 2637, 3136]
    for i in range(14):
        m.bell(0.1 + i * 0.14, notes[min(len(notes) - 1, i * len(notes) // 14)] * rnd.choice((1, 1, 1.5)), 0.45, 0.25)


def _conveyor(m, hum, step, total):
    m.synth(0, total, "brownnoise", fx=("lowpass", 500, "vol", 0.8), vol=0.5)
    m.synth(0, total, "square", hum, fx=("lowpass", 260), vol=0.12)
    m.synth(0, total, "sine", hum * 2, fx=("tremolo", 1 / step, 80), vol=0.15)
    t = 0.0
    while t < total:
        m.click(t, vol=0.35, hp=1800, dur=0.02)
        m.click(t + step * 0.5, vol=0.18, hp=3000, dur=0.012)
        t += step


def conveyor_top(m):
    _conveyor(m, 90, 0.25, 2.3)


def conveyor_bottom(m):
    _conveyor(m, 60, 1 / 3, 2.3)


def placed(m):
    m.synth(0, 0.16, "sine", "160-60", fx=("fade", "l", 0.002, 0.16, 0.14), vol=0.6)
    m.synth(0, 0.05, "brownnoise", fx=("lowpass", 900, "fade", "l", 0.001, 0.05, 0.045), vol=0.5)
    m.click(0, vol=0.25, hp=1500, dur=0.01)
    # the knock of the wood itself, in the range small speakers play
    m.synth(0, 0.07, "triangle", "540-380", fx=("fade", "l", 0.001, 0.07, 0.065), vol=0.7)
    m.synth(0, 0.035, "pinknoise", fx=("bandpass", 1100, 900, "fade", "l", 0.001, 0.035, 0.03), vol=0.6)


def lever(m):
    for i in range(6):
        m.click(i * 0.045, vol=0.5, hp=2800, dur=0.015)
    m.synth(0.3, 0.2, "sine", "130-55", fx=("fade", "l", 0.002, 0.2, 0.18), vol=0.9)
    m.synth(0.3, 0.05, "square", 90, fx=("lowpass", 600, "fade", "l", 0.001, 0.05, 0.045), vol=0.3)
    m.synth(0.3, 0.06, "triangle", "420-300", fx=("fade", "l", 0.001, 0.06, 0.055), vol=0.35)


def correct_click(m):
    m.click(0, vol=0.6, hp=3000, dur=0.01)
    m.bell(0.015, 1568, 0.45, 0.45)
    m.bell(0.015, 2093, 0.45, 0.3)


def wrong_click(m):
    # Dull, but with its upper harmonics and a wooden tick kept, so that a tablet speaker still plays it.
    for t, f, d in ((0, 190, 0.07), (0.09, 140, 0.09)):
        m.synth(t, d, "square", f, fx=("lowpass", 1600, "fade", "l", 0.002, d, d * 0.85), vol=0.45)
        m.synth(t, 0.025, "pinknoise", fx=("bandpass", 800, 600, "fade", "l", 0.001, 0.025, 0.022), vol=0.5)


def insertion(m):
    m.synth(0, 0.32, "pinknoise", fx=("highpass", 1500, "fade", "h", 0.2, 0.32, 0.12, "bend", "0,700,0.3"), vol=0.5)
    m.synth(0.28, 0.07, "sine", "500-1400", fx=("fade", "l", 0.002, 0.07, 0.05), vol=0.8)
    m.bell(0.33, 1976, 0.4, 0.3)


def ground_drop(m):
    m.synth(0, 0.28, "sine", "95-45", fx=("fade", "l", 0.002, 0.28, 0.26), vol=0.6)
    m.synth(0, 0.12, "brownnoise", fx=("lowpass", 350, "fade", "l", 0.001, 0.12, 0.11), vol=0.5)
    # The thud's body and the rustle of the grass in the middle range: the low part alone vanishes on a
    # small speaker.
    m.synth(0, 0.16, "triangle", "330-170", fx=("fade", "l", 0.002, 0.16, 0.14), vol=0.7)
    m.synth(0, 0.1, "pinknoise", fx=("bandpass", 900, 1000, "fade", "l", 0.002, 0.1, 0.09), vol=0.7)


def loaded(m):
    m.synth(0, 0.09, "sine", "350-950", fx=("fade", "l", 0.002, 0.09, 0.07), vol=0.8)
    m.bell(0.1, 1319, 0.5, 0.4)
    m.bell(0.16, 1760, 0.5, 0.3)


def card_turn(m):
    m.synth(0, 0.09, "whitenoise", fx=("bandpass", 2600, 1800, "fade", "h", 0.03, 0.09, 0.05), vol=0.6)
    m.synth(0.06, 0.06, "whitenoise", fx=("bandpass", 1800, 1200, "fade", "h", 0.02, 0.06, 0.04), vol=0.4)


def cards_disappear(m):
    m.synth(0, 0.4, "pinknoise", fx=("lowpass", 2500, "fade", "q", 0.02, 0.4, 0.35), vol=0.5)
    for i, f in enumerate((2093, 2637, 3136, 2349, 2794, 3520)):
        m.bell(0.04 + i * 0.05, f, 0.35, 0.22)


def star_appear(m):
    m.bell(0, 1760, 0.5, 0.45)
    m.bell(0.08, 2637, 0.6, 0.4)
    m.synth(0, 0.5, "sine", "2000-4000", fx=("tremolo", 20, 80, "fade", "q", 0.05, 0.5, 0.4), vol=0.08)


def button_click(m):
    m.synth(0, 0.05, "sine", "950-450", fx=("fade", "l", 0.002, 0.05, 0.04), vol=0.8)


def carousel(m):
    midi = audio.Midi(168)
    midi.program(0, 10, 110, reverb=60)
    midi.program(1, 10, 80, reverb=60)
    tune = [(76, 0, 1), (79, 1, 1), (84, 2, 1), (83, 3, 2), (79, 5, 1), (81, 6, 1), (79, 7, 1), (76, 8, 1)]
    for p, s, l in tune:
        midi.note(0, p, s, l * 0.95, 95)
    for bar, root in enumerate((48, 55, 48)):
        midi.note(1, root, bar * 3, 0.9, 80)
        midi.note(1, root + 16, bar * 3 + 1, 0.9, 60)
        midi.note(1, root + 19, bar * 3 + 2, 0.9, 60)
    m.midi(0, midi, end_beats=11)


def train_moving(m):
    m.synth(0, 0.6, "sine", 740, "sine", 932, fx=("tremolo", 6, 25, "fade", "q", 0.05, 0.6, 0.2), vol=0.35)
    t, gap = 0.2, 0.34
    while t < 3.0:
        m.synth(t, 0.14, "pinknoise", fx=("lowpass", 900, "highpass", 120, "fade", "q", 0.005, 0.14, 0.11), vol=0.6)
        m.synth(t + gap / 2, 0.1, "pinknoise", fx=("lowpass", 700, "highpass", 100, "fade", "q", 0.005, 0.1, 0.08), vol=0.35)
        t += gap
        gap = max(0.2, gap * 0.93)


# ---------------------------------------------------------------- toys

def squeak(m):
    for t in (0, 0.32):
        m.synth(t, 0.1, "sine", "850-1500", fx=("fade", "q", 0.01, 0.1, 0.02), vol=0.6)
        m.synth(t + 0.1, 0.16, "sine", "1500-800", fx=("fade", "q", 0.005, 0.16, 0.06), vol=0.6)


def rocket(m):
    m.synth(0, 1.4, "pinknoise", fx=("highpass", 300, "bend", "0,1400,1.2", "fade", "q", 0.2, 1.4, 0.5), vol=0.6)
    m.synth(0, 1.4, "sine", "180-1800", fx=("fade", "q", 0.3, 1.4, 0.5), vol=0.2)


def engine(m):
    m.synth(0, 1.3, "sawtooth", "70-240", fx=("tremolo", 28, 40, "lowpass", 1400, "overdrive", 8, "fade", "q", 0.05, 1.3, 0.3), vol=0.5)
    m.synth(0, 1.3, "brownnoise", fx=("lowpass", 600, "fade", "q", 0.05, 1.3, 0.3), vol=0.2)


def drum(m):
    midi = audio.Midi(120)
    for i in range(8):
        midi.note(9, 38, i * 0.125, 0.1, 70 + i * 6)
    midi.note(9, 36, 1.0, 0.5, 120)
    midi.note(9, 49, 1.0, 1.5, 110)
    m.midi(0, midi, end_beats=3.5)


def quack(m):
    for t in (0, 0.3):
        m.synth(t, 0.16, "sawtooth", "520-380", fx=("bandpass", 1100, 500, "overdrive", 6, "fade", "q", 0.01, 0.16, 0.06), vol=0.8)


def wind(m):
    m.synth(0, 1.8, "pinknoise", fx=("bandpass", 700, 500, "tremolo", 0.9, 70, "fade", "h", 0.4, 1.8, 0.6), vol=0.8)
    m.synth(0, 1.8, "sine", "500-900", fx=("tremolo", 0.9, 80, "fade", "h", 0.4, 1.8, 0.6), vol=0.06)


def trumpet(m):
    midi = audio.Midi(132)
    midi.program(0, 56, 110, reverb=50)
    for p, s, l in ((67, 0, 0.3), (67, 0.33, 0.3), (67, 0.66, 0.3), (72, 1.0, 1.6)):
        midi.note(0, p, s, l, 105)
    m.midi(0, midi, end_beats=3.5)


def wood_blocks(m):
    midi = audio.Midi(140)
    for i, p in enumerate((76, 77, 76, 77, 76, 76)):
        midi.note(9, p, i * 0.25 + (0.25 if i == 5 else 0), 0.2, 100)
    m.midi(0, midi, end_beats=2.5)


def penguin(m):
    for t in (0, 0.25, 0.5):
        m.synth(t, 0.18, "square", "650-950", fx=("bandpass", 1200, 600, "fade", "q", 0.01, 0.18, 0.08), vol=0.5)


def guitar(m):
    midi = audio.Midi(100)
    midi.program(0, 24, 115, reverb=50)
    for k, chord in enumerate(((48, 52, 55, 60, 64), (43, 47, 50, 55, 59, 67), (48, 52, 55, 60, 64, 72))):
        for i, p in enumerate(chord):
            midi.note(0, p, k * 0.8 + i * 0.035, 1.4 if k == 2 else 0.75, 100)
    m.midi(0, midi, end_beats=4)


def growl(m):
    m.synth(0, 1.2, "sawtooth", "85-60", fx=("tremolo", 16, 60, "overdrive", 15, "lowpass", 900, "fade", "q", 0.15, 1.2, 0.4), vol=0.6)
    m.synth(0, 1.2, "brownnoise", fx=("lowpass", 500, "tremolo", 16, 50, "fade", "q", 0.15, 1.2, 0.4), vol=0.4)
    # the open-mouthed "aah" of the growl, which small speakers carry
    m.synth(0, 1.2, "sawtooth", "170-120", fx=("tremolo", 16, 60, "overdrive", 10, "bandpass", 750, 700,
                                               "fade", "q", 0.15, 1.2, 0.4), vol=0.9)


def magic_harp(m):
    midi = audio.Midi(120)
    midi.program(0, 46, 110, reverb=80)
    midi.program(1, 8, 90, reverb=80)
    notes = [60, 62, 64, 67, 69, 72, 74, 76, 79, 81, 84, 86, 88, 91]
    for i, p in enumerate(notes):
        midi.note(0, p, i * 0.08, 1.2, 90)
    midi.note(1, 96, 1.15, 1.0, 90)
    midi.note(1, 100, 1.15, 1.0, 80)
    m.midi(0, midi, end_beats=4.5)


def siren(m):
    for i in range(3):
        m.synth(i * 0.6, 0.3, "sine", 960, "square", 960, fx=("lowpass", 2500, "vol", 0.7, "fade", "q", 0.02, 0.3, 0.02), vol=0.5)
        m.synth(i * 0.6 + 0.3, 0.3, "sine", 720, "square", 720, fx=("lowpass", 2500, "vol", 0.7, "fade", "q", 0.02, 0.3, 0.02), vol=0.5)


def hoot(m):
    midi = audio.Midi(90)
    midi.program(0, 79, 115, reverb=70)
    for p, s, l in ((71, 0, 0.55), (67, 0.75, 0.3), (67, 1.1, 0.8)):
        midi.note(0, p, s, l, 100)
    m.midi(0, midi, end_beats=3)


def rotor(m):
    m.synth(0, 1.6, "pinknoise", fx=("lowpass", 900, "tremolo", 13, 95, "fade", "q", 0.3, 1.6, 0.5), vol=0.8)
    m.synth(0, 1.6, "sine", 95, fx=("tremolo", 13, 90, "fade", "q", 0.3, 1.6, 0.5), vol=0.3)
    # the blades' chop in the middle range
    m.synth(0, 1.6, "pinknoise", fx=("bandpass", 1000, 900, "tremolo", 13, 95, "fade", "q", 0.3, 1.6, 0.5), vol=0.9)


def bubbles(m):
    rnd = random.Random(5)
    t = 0.0
    for _ in range(9):
        f0 = rnd.randint(250, 500)
        m.synth(t, 0.07, "sine", "%d-%d" % (f0, f0 * 3), fx=("fade", "q", 0.005, 0.07, 0.03), vol=0.6)
        t += rnd.uniform(0.07, 0.16)


def maracas(m):
    midi = audio.Midi(132)
    for i in range(8):
        midi.note(9, 70, i * 0.25, 0.2, 90 if i % 2 else 120)
    m.midi(0, midi, end_beats=2.8)


def jet(m):
    m.synth(0, 1.8, "pinknoise", fx=("highpass", 400, "bend", "0,900,0.9", "bend", "0,-900,0.9", "fade", "q", 0.5, 1.8, 0.6), vol=0.7)
    m.synth(0, 1.8, "brownnoise", fx=("lowpass", 400, "fade", "q", 0.5, 1.8, 0.6), vol=0.4)


def party_pop(m):
    m.synth(0, 0.04, "whitenoise", fx=("fade", "l", 0.001, 0.04, 0.035), vol=0.9)
    m.synth(0, 0.1, "sine", "180-70", fx=("fade", "l", 0.001, 0.1, 0.09), vol=0.8)
    rnd = random.Random(9)
    for _ in range(25):
        m.click(0.05 + rnd.uniform(0, 0.5), vol=rnd.uniform(0.1, 0.3), hp=rnd.choice((2000, 3500, 5000)), dur=0.008)
    for i, f in enumerate((1047, 1319, 1568, 2093)):
        m.bell(0.15 + i * 0.07, f, 0.6, 0.3)


def roar(m):
    m.synth(0, 1.4, "sawtooth", "130-55", fx=("overdrive", 25, "tremolo", 22, 45, "lowpass", 1800, "fade", "q", 0.08, 1.4, 0.5), vol=0.6)
    m.synth(0, 1.4, "brownnoise", fx=("lowpass", 1200, "fade", "q", 0.08, 1.4, 0.5), vol=0.5)
    m.synth(0, 1.4, "sawtooth", "260-130", fx=("overdrive", 15, "tremolo", 22, 45, "bandpass", 900, 800,
                                               "fade", "q", 0.08, 1.4, 0.5), vol=0.4)


# ---------------------------------------------------------------- tasks

def make(task):
    a = task["args"]
    with audio.workdir() as tmp:
        m = Mixer(tmp)
        globals()[a["recipe"]](m)
        x = audio.read(m.render())
    out = task["outputs"][0]
    if a.get("loop"):
        # A loop has no fades and no padding: its end runs on into its start.
        y = audio.level(audio.seamless_loop(x, 0.3), audio.LOUDNESS_LUFS, audio.EFFECT_CEILING_DB)
        audio.write(out, y - y.mean())
    else:
        audio.finish(x, out, audio.LOUDNESS_LUFS, audio.EFFECT_CEILING_DB, pad=(0, 0.02))


def all_effects():
    """Sound name -> (recipe, loop) for every effect, the toys' sounds included."""
    out = {}
    for r in common.read_table(TABLE):
        out[r["name"]] = (r["recipe"], r["loop"] == "yes")
    for r in common.read_table(TOYS):
        out[TOY_FOLDER + r["sound"]] = (r["recipe"], False)
    return out


def tasks(env, _previous):
    out = []
    for name, (recipe, loop) in sorted(all_effects().items()):
        if recipe not in globals():
            raise SystemExit("assets: no recipe %r for the sound %s" % (recipe, name))
        out.append({"id": "effect/" + name, "fn": "effects.make", "uses": ["audio"], "cost": 2,
                    "args": {"recipe": recipe, "loop": loop},
                    "outputs": [os.path.join(env["out"], "Sounds", name + ".wav")]})
    return out
