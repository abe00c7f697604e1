"""The background music: a calm 64-second tune written here as MIDI, rendered in stereo with fluidsynth and
the MuseScore General (Lite) General MIDI sound font, cut to an exact loop and encoded as Ogg Vorbis.

The tune is rendered twice in a row and the second pass is kept: its beginning already carries the
ringing tails of the notes that end the first pass, which is exactly what the loop needs when it wraps,
so the end of the clip runs into its start without a seam."""

import os
import wave

import numpy as np

import audio

BPM = 90
BEATS_PER_BAR = 4
SOUNDFONT = audio.SOUNDFONT
CHANNELS = 2

# One chord per bar: A (the hook, twice), B (an answer that climbs), A' (the hook, then back to the start).
CHORDS = ["C", "G", "Am", "F", "C", "G", "F", "C",
          "F", "C", "G", "C", "F", "C", "Dm", "G",
          "C", "G", "Am", "F", "C", "G", "F", "G"]
TONES = {"C": (48, [0, 4, 7]), "Am": (45, [0, 3, 7]), "F": (41, [0, 4, 7]), "G": (43, [0, 4, 7]),
         "Dm": (50, [0, 3, 7]), "Em": (52, [0, 3, 7])}

# The tune, bar by bar: (pitch, beats). The hook is the rising "do mi sol - mi" that falls back to sol;
# it comes four times, the B part answers it with a skipping figure a child can clap.
HOOK = [[(72, 1), (76, 1), (79, 1.5), (76, 0.5)], [(74, 1), (71, 1), (67, 2)],
        [(72, 1), (76, 1), (81, 1.5), (79, 0.5)], [(77, 1), (76, 1), (74, 2)],
        [(72, 1), (76, 1), (79, 1.5), (76, 0.5)], [(74, 1), (71, 1), (67, 1), (71, 1)]]
TUNE = HOOK + [
    [(69, 1), (72, 1), (77, 1), (74, 1)], [(72, 3), (None, 1)],
    [(81, 0.5), (81, 0.5), (77, 1), (72, 1), (77, 1)], [(79, 0.5), (79, 0.5), (76, 1), (72, 2)],
    [(74, 0.5), (76, 0.5), (77, 1), (79, 1), (74, 1)], [(76, 2), (72, 2)],
    [(81, 0.5), (81, 0.5), (77, 1), (72, 1), (77, 1)], [(79, 0.5), (79, 0.5), (76, 1), (72, 1), (76, 1)],
    [(77, 1), (76, 1), (74, 1), (72, 1)], [(74, 2), (71, 1), (67, 1)],
] + HOOK + [
    [(69, 1), (72, 1), (77, 1), (76, 1)], [(74, 2), (71, 1), (67, 1)],
]

MELODY, HARP, PAD, BASS, FLUTE, DRUMS = 0, 1, 2, 3, 4, 9


def loop_beats():
    return len(CHORDS) * BEATS_PER_BAR


def melody():
    """The tune as (start beat, pitch, beats)."""
    notes = []
    for bar, figure in enumerate(TUNE):
        t = bar * BEATS_PER_BAR
        for pitch, length in figure:
            if pitch is not None:
                notes.append((t, pitch, length))
            t += length
        if abs(t - (bar + 1) * BEATS_PER_BAR) > 1e-9:
            raise ValueError("bar %d of the tune has %s beats" % (bar + 1, t - bar * BEATS_PER_BAR))
    return notes


def compose(repeats):
    m = audio.Midi(BPM)
    # Spread across the stereo field: tune a little right, harp left, strings wide in the middle.
    m.program(MELODY, 12, 100, pan=76, reverb=55)            # marimba
    m.program(FLUTE, 73, 70, pan=54, reverb=70)              # flute, doubling the B part
    m.program(HARP, 46, 68, pan=34, reverb=70)               # harp
    m.program(PAD, 48, 46, pan=64, reverb=90, chorus=60)     # strings
    m.program(BASS, 32, 84, pan=64, reverb=25)               # acoustic bass
    m.program(DRUMS, 0, 50, pan=80, reverb=40)
    tune = melody()
    total = loop_beats()
    for r in range(repeats):
        off = r * total
        for s, p, l in tune:
            accent = 10 if s % BEATS_PER_BAR == 0 else 0
            m.note(MELODY, p, off + s, l * 0.92, 82 + accent)
            if 8 * BEATS_PER_BAR <= s < 16 * BEATS_PER_BAR:
                m.note(FLUTE, p - 12, off + s, l * 0.95, 70)
        for bar, name in enumerate(CHORDS):
            root, intervals = TONES[name]
            b = off + bar * BEATS_PER_BAR
            arp = [root + 12 + intervals[0], root + 12 + intervals[1], root + 12 + intervals[2], root + 24]
            for i in range(8):
                m.note(HARP, arp[[0, 1, 2, 3, 2, 1, 2, 3][i]], b + i * 0.5, 0.5, 50 if i % 2 else 60)
            for i in intervals:
                m.note(PAD, root + 12 + i, b, BEATS_PER_BAR - 0.05, 44)
            m.note(BASS, root - 12, b, 1.5, 88)
            m.note(BASS, root - 12 + intervals[2], b + 2, 0.9, 72)
            m.note(BASS, root - 12 + 12, b + 3, 0.9, 64)
            # a soft shaker on the off-beats
            for i in range(4):
                m.note(DRUMS, 82, b + i + 0.5, 0.2, 38)
    return m


def make(task):
    out = task["outputs"][0]
    beats = loop_beats()
    seconds = beats * 60.0 / BPM
    samples = int(round(seconds * audio.RATE))
    with audio.workdir() as tmp:
        mid = os.path.join(tmp, "music.mid")
        compose(2).save(mid, end_beats=2 * beats + 8)
        stereo = os.path.join(tmp, "stereo.wav")
        audio.render_midi(mid, stereo, gain=0.5, soundfont=SOUNDFONT)
        loop = os.path.join(tmp, "loop.wav")
        audio.sox(stereo, "-c", CHANNELS, "-b", 16, loop, "trim", "%ds" % samples, "%ds" % samples, "norm", "-3")
        check_seam(loop)
        tmp_out = out + ".tmp.ogg"
        os.makedirs(os.path.dirname(out), exist_ok=True)
        audio.run("oggenc", "-Q", "-q", "4", "-o", tmp_out, loop)
        os.replace(tmp_out, out)


def check_seam(path):
    """In every channel, the jump from the last sample to the first must look like any other step."""
    with wave.open(path, "rb") as w:
        ch = w.getnchannels()
        x = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2").astype(np.int64).reshape(-1, ch)
    for c in range(ch):
        steps = np.sort(np.abs(np.diff(x[:, c])))
        typical = steps[int(len(steps) * 0.999)]
        seam = abs(x[0, c] - x[-1, c])
        if seam > typical:
            raise RuntimeError("the music loop has a seam in channel %d: %d against a largest usual step of %d"
                               % (c, seam, typical))


def tasks(env, _previous):
    return [{"id": "music/BackgroundMusic", "fn": "music.make", "uses": ["audio"], "cost": 100,
             "outputs": [os.path.join(env["out"], "Sounds", "BackgroundMusic.ogg")]}]
