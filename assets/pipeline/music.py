"""The background music: a calm 64-second tune written here as MIDI, rendered with fluidsynth and the
General MIDI sound font, cut to an exact loop and encoded as Ogg Vorbis.

The tune is rendered twice in a row and the second pass is kept: its beginning already carries the
ringing tails of the notes that end the first pass, which is exactly what the loop needs when it wraps,
so the end of the clip runs into its start without a seam."""

import os
import random

import audio

BPM = 90
BEATS_PER_BAR = 4
# One chord per bar; the last bar leads back to the first.
CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm", "G",
          "F", "G", "Em", "Am", "F", "Dm", "G", "G",
          "C", "Am", "F", "G", "C", "F", "Dm", "G"]
TONES = {"C": (48, [0, 4, 7]), "Am": (45, [0, 3, 7]), "F": (41, [0, 4, 7]), "G": (43, [0, 4, 7]),
         "Dm": (50, [0, 3, 7]), "Em": (52, [0, 3, 7])}
SCALE = [0, 2, 4, 5, 7, 9, 11]
RHYTHMS = [
    [(0, 1.5), (1.5, 0.5), (2, 2)],
    [(0, 1), (1, 1), (2, 1), (3, 1)],
    [(0, 2), (2, 1), (3, 1)],
    [(0, 1), (1, 0.5), (1.5, 0.5), (2, 2)],
    [(0, 3), (3, 1)],
]

MELODY, ARPEGGIO, PAD, BASS = 0, 1, 2, 3


def loop_beats():
    return len(CHORDS) * BEATS_PER_BAR


def compose(repeats):
    m = audio.Midi(BPM)
    m.program(MELODY, 12, 92, pan=70, reverb=60)   # marimba
    m.program(ARPEGGIO, 46, 70, pan=50, reverb=70)  # harp
    m.program(PAD, 48, 42, pan=64, reverb=80)       # strings
    m.program(BASS, 32, 80, pan=64, reverb=30)      # acoustic bass
    rnd = random.Random(2024)
    melody = []
    pitch = 72
    for bar, name in enumerate(CHORDS):
        root, intervals = TONES[name]
        chord_pcs = {(root + i) % 12 for i in intervals}
        rhythm = RHYTHMS[(bar * 3 + (bar // 8)) % len(RHYTHMS)] if bar % 4 != 3 else RHYTHMS[4]
        notes = []
        for start, length in rhythm:
            strong = start in (0, 2)
            candidates = []
            for p in range(67, 86):
                if p % 12 not in [(s) % 12 for s in SCALE]:
                    continue
                if strong and p % 12 not in chord_pcs:
                    continue
                candidates.append(p)
            candidates.sort(key=lambda p: abs(p - pitch) + rnd.random() * 2.5)
            pitch = candidates[0] if abs(candidates[0] - pitch) > 0 or not strong else candidates[1]
            notes.append((bar * BEATS_PER_BAR + start, pitch, length))
        melody.extend(notes)
    # Bars 16 to 21 repeat the melody of bars 0 to 5 over the same chords: the tune has the shape A B A'.
    first = [n for n in melody if n[0] < 6 * BEATS_PER_BAR]
    melody = [n for n in melody if not (16 * BEATS_PER_BAR <= n[0] < 22 * BEATS_PER_BAR)]
    melody += [(s + 16 * BEATS_PER_BAR, p, l) for s, p, l in first]
    melody.sort()

    total = loop_beats()
    for r in range(repeats):
        off = r * total
        for s, p, l in melody:
            m.note(MELODY, p, off + s, l * 0.9, 78 + (8 if s % 4 == 0 else 0))
        for bar, name in enumerate(CHORDS):
            root, intervals = TONES[name]
            b = off + bar * BEATS_PER_BAR
            arp = [root + 12 + intervals[0], root + 12 + intervals[1], root + 12 + intervals[2], root + 24]
            for i in range(8):
                m.note(ARPEGGIO, arp[[0, 1, 2, 3, 2, 1, 2, 3][i]], b + i * 0.5, 0.5, 52 if i % 2 else 62)
            for i in intervals:
                m.note(PAD, root + 12 + i, b, BEATS_PER_BAR - 0.05, 45)
            m.note(BASS, root - 12, b, 1.8, 85)
            m.note(BASS, root - 12 + intervals[2], b + 2, 1.8, 70)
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
        audio.render_midi(mid, stereo, gain=0.5)
        loop = os.path.join(tmp, "loop.wav")
        audio.sox(stereo, "-c", 1, "-b", 16, loop, "trim", "%ds" % samples, "%ds" % samples, "norm", "-3")
        check_seam(loop)
        tmp_out = out + ".tmp.ogg"
        os.makedirs(os.path.dirname(out), exist_ok=True)
        audio.run("oggenc", "-Q", "-q", "4", "-o", tmp_out, loop)
        os.replace(tmp_out, out)


def check_seam(path):
    """The jump from the last sample to the first must look like any other step of the waveform."""
    x = audio.wav_samples(path)
    steps = sorted(abs(x[i + 1] - x[i]) for i in range(0, len(x) - 1, 7))
    typical = steps[int(len(steps) * 0.999)]
    seam = abs(x[0] - x[-1])
    if seam > typical:
        raise RuntimeError("the music loop has a seam: %d against a largest usual step of %d" % (seam, typical))


def tasks(env, _previous):
    return [{"id": "music/BackgroundMusic", "fn": "music.make", "uses": ["audio"], "cost": 100,
             "outputs": [os.path.join(env["out"], "Sounds", "BackgroundMusic.ogg")]}]
