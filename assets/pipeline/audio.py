"""Sound helpers shared by the voice, effect and music steps: sox and fluidsynth calls, sample arrays, a
small MIDI writer, and the one output format of every clip (44100 Hz, mono, 16-bit).

Levels are measured as loudness (K-weighted and gated, in LUFS), so that a narrator line, a robot line, an
effect and a toy that are levelled to the same target sound equally loud, whatever their spectrum. Every
clip then goes through a real ceiling: a look-ahead limiter whose gain never lets a sample past it."""

import math
import os
import re
import struct
import subprocess
import tempfile
import wave

import numpy as np

RATE = 44100
SOUNDFONT = "/usr/share/sounds/sf3/MuseScore_General_Lite.sf3"

# The common loudness of voices, effects and toys; the ceilings of voices and effects.
LOUDNESS_LUFS = -19.0
VOICE_CEILING_DB = -1.0
EFFECT_CEILING_DB = -3.0


def run(*cmd):
    subprocess.run([str(c) for c in cmd], check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def sox(*args):
    run("sox", "-V1", *args)


def workdir():
    return tempfile.TemporaryDirectory(prefix="shapes-audio-")


def stats(path):
    """sox's statistics of a file as a dict (e.g. 'RMS lev dB', 'Pk lev dB', 'Length s')."""
    r = subprocess.run(["sox", path, "-n", "stats"], check=True, capture_output=True, text=True)
    out = {}
    for line in r.stderr.splitlines():
        parts = re.split(r"\s{2,}", line.strip())
        if len(parts) >= 2:
            try:
                out[parts[0]] = float(parts[1])
            except ValueError:
                pass
    return out


# ---------------------------------------------------------------- sample arrays

def read(path, rate=RATE, fx=()):
    """A sound file as mono float samples at the given rate (sox converts, and applies the effects fx)."""
    r = subprocess.run(["sox", "-V1", str(path), "-t", "f32", "-c", "1", "-r", str(rate), "-", *[str(f) for f in fx]],
                       check=True, capture_output=True)
    return np.frombuffer(r.stdout, dtype="<f4").astype(np.float64)


def filtered(x, fx, rate=RATE):
    """Samples run through sox effects (filters, pitch, echo...)."""
    r = subprocess.run(["sox", "-V1", "-t", "f32", "-c", "1", "-r", str(rate), "-", "-t", "f32", "-",
                        *[str(f) for f in fx]], input=np.asarray(x, dtype="<f4").tobytes(),
                       check=True, capture_output=True)
    return np.frombuffer(r.stdout, dtype="<f4").astype(np.float64)


def write(path, x, rate=RATE):
    """Writes 16-bit mono PCM (through a temporary name, so a failed run leaves no half file)."""
    os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
    pcm = np.clip(np.round(np.asarray(x) * 32767.0), -32767, 32767).astype("<i2")
    tmp = path + ".tmp.wav"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())
    os.replace(tmp, path)


def db(x):
    return 20.0 * math.log10(max(float(x), 1e-12))


def peak_db(x):
    return db(np.max(np.abs(x))) if len(x) else -240.0


def envelope_db(x, rate=RATE, window_s=0.005):
    """The level of each window_s slice, in dB (RMS of the slice)."""
    n = max(1, int(window_s * rate))
    frames = len(x) // n
    if frames == 0:
        return np.array([db(np.sqrt(np.mean(np.square(x))) if len(x) else 0.0)]), n
    ms = np.mean(np.square(x[:frames * n].reshape(frames, n)), axis=1)
    return 10.0 * np.log10(np.maximum(ms, 1e-24)), n


def sound_bounds(x, rate=RATE, below_peak_db=48.0):
    """First and last sample of the part of a clip that is louder than below_peak_db under the clip's own
    loudest slice. Relative to the clip, so that a quiet take keeps its soft consonants just as a loud one."""
    env, n = envelope_db(x, rate)
    loud = np.nonzero(env > np.max(env) - below_peak_db)[0]
    if len(loud) == 0:
        return 0, len(x)
    return int(loud[0] * n), int(min(len(x), (loud[-1] + 1) * n))


def zero_crossing_near(x, at, reach):
    """The sample index within reach of `at` where the waveform crosses zero closest to `at` (or `at`)."""
    lo, hi = max(1, at - reach), min(len(x) - 1, at + reach)
    if hi <= lo:
        return at
    seg = x[lo - 1:hi]
    idx = np.nonzero(np.signbit(seg[:-1]) != np.signbit(seg[1:]))[0]
    if len(idx) == 0:
        return lo + int(np.argmin(np.abs(x[lo:hi])))
    cand = idx + lo
    return int(cand[np.argmin(np.abs(cand - at))])


def fades(x, rate=RATE, fade_in_s=0.004, fade_out_s=0.008):
    """Tiny raised-cosine fades at both ends, against clicks."""
    x = np.array(x, dtype=np.float64)
    for n, sl, rev in ((int(fade_in_s * rate), slice(None), False), (int(fade_out_s * rate), slice(None), True)):
        n = min(n, len(x) // 2)
        if n <= 0:
            continue
        ramp = 0.5 - 0.5 * np.cos(np.linspace(0.0, math.pi, n))
        if rev:
            x[-n:] *= ramp[::-1]
        else:
            x[:n] *= ramp
    return x


def remove_dc(x, rate=RATE):
    """No offset: a gentle 20 Hz high-pass, then what mean is left is taken out under the fades."""
    y = filtered(x, ["highpass", "-2", "20"], rate)
    return y - np.mean(y)


# ---------------------------------------------------------------- loudness and ceiling

def _biquad_coefficients(rate):
    """The two K-weighting filters (a high shelf for the head, a high-pass for the low end), derived for
    the sampling rate from their analogue prototypes."""
    out = []
    for kind, f0, q, gain_db in (("shelf", 1681.974450955533, 0.7071752369554196, 3.999843853973347),
                                 ("hp", 38.13547087602444, 0.5003270373238773, 0.0)):
        k = math.tan(math.pi * f0 / rate)
        if kind == "shelf":
            vh = 10 ** (gain_db / 20.0)
            vb = vh ** 0.4996667741545416
            a0 = 1.0 + k / q + k * k
            b = [(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0]
            a = [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]
        else:
            a0 = 1.0 + k / q + k * k
            b = [1.0, -2.0, 1.0]
            a = [1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0]
        out.append((b, a))
    return out


def loudness(x, rate=RATE):
    """Integrated loudness in LUFS: K-weighted mean square over 400 ms blocks (75 % overlap), gated at
    -70 LUFS and 10 LU under the ungated mean. A clip shorter than a block is one block."""
    if len(x) == 0:
        return -70.0
    fx = []
    for b, a in _biquad_coefficients(rate):
        fx += ["biquad"] + ["%.12g" % v for v in b + a]
    k = filtered(x, fx, rate)
    block = int(0.4 * rate)
    if len(k) <= block:
        powers = np.array([np.mean(np.square(k))])
    else:
        hop = block // 4
        starts = range(0, len(k) - block + 1, hop)
        c = np.concatenate([[0.0], np.cumsum(np.square(k))])
        powers = np.array([(c[s + block] - c[s]) / block for s in starts])
    lufs = -0.691 + 10.0 * np.log10(np.maximum(powers, 1e-24))
    kept = powers[lufs > -70.0]
    if len(kept) == 0:
        return -70.0
    relative = -0.691 + 10.0 * math.log10(np.mean(kept)) - 10.0
    kept = powers[(lufs > -70.0) & (lufs > relative)]
    return -0.691 + 10.0 * math.log10(np.mean(kept))


def _sliding_min(v, width):
    """m[n] = min(v[n .. n + width - 1]); past the end the values count as 1 (no gain reduction)."""
    m = np.array(v, dtype=np.float64)
    p = 1
    while p * 2 <= width:
        m = np.minimum(m, np.concatenate([m[p:], np.ones(min(p, len(m)))])[:len(m)])
        p *= 2
    rest = width - p
    if rest:
        m = np.minimum(m, np.concatenate([m[rest:], np.ones(min(rest, len(m)))])[:len(m)])
    return m


def limit(x, ceiling_db, rate=RATE, lookahead_s=0.003, hold_s=0.010):
    """A look-ahead limiter: the gain each sample needs to stay under the ceiling is held for hold_s and
    smoothed over lookahead_s. The smoothed gain at a sample averages only held values that are no larger
    than that sample's own need, so no sample passes the ceiling and the gain has no steps."""
    ceiling = 10 ** (ceiling_db / 20.0)
    need = np.minimum(1.0, ceiling / np.maximum(np.abs(x), 1e-12))
    if np.all(need >= 1.0):
        return np.array(x, dtype=np.float64)
    w = max(1, int(lookahead_s * rate))
    hold = max(w, int(hold_s * rate))
    held = _sliding_min(need, hold)
    # smooth[n] = mean(held[n - w + 1 .. n]); before the start, held[0] stands for the missing values
    cs = np.cumsum(np.concatenate([np.full(w, held[0]), held]))
    smooth = (cs[w:] - cs[:-w]) / w
    y = np.asarray(x) * np.minimum(smooth, need)
    return np.clip(y, -ceiling, ceiling)


def level(x, target_lufs, ceiling_db, rate=RATE):
    """Gain to the target loudness, then the ceiling; a second pass makes up what the limiter took."""
    y = np.asarray(x, dtype=np.float64)
    for _ in range(2):
        y = limit(y * 10 ** ((target_lufs - loudness(y, rate)) / 20.0), ceiling_db, rate)
    return y


def finish(x, dst, target_lufs=LOUDNESS_LUFS, ceiling_db=EFFECT_CEILING_DB, pad=(0.0, 0.0), rate=RATE):
    """Writes a delivered one-shot clip from float samples at RATE: no DC, levelled, under its ceiling,
    tiny fades against clicks and digital silence as padding (counted in the loudness: it is played)."""
    y = np.concatenate([np.zeros(int(pad[0] * rate)), remove_dc(x, rate), np.zeros(int(pad[1] * rate))])
    # A hair under the ceiling: taking out the offset below may move a peak by about as much.
    y = fades(level(y, target_lufs, ceiling_db - 0.05, rate), rate)
    # Limiting a lopsided waveform (a thud) leaves an offset of its own. It is taken out as a slow bump
    # over the whole clip, which keeps both ends at zero and lies far below anything audible.
    bump = np.hanning(len(y))
    if len(y) > 2:
        y = y - bump * (np.sum(y) / np.sum(bump))
    write(dst, y, rate)


def seamless_loop(x, fade_s, rate=RATE):
    """A clip that loops without a seam: its last fade_s seconds are faded (equal power) into its
    beginning; the loop is then turned to start at a quiet zero crossing, so that starting or stopping it
    does not click, and its offset is removed (the loop stays seamless: only its first sample moves)."""
    n = int(fade_s * rate)
    body = np.array(x[:len(x) - n], dtype=np.float64)
    tail = np.asarray(x[len(x) - n:])
    t = np.linspace(0.0, 1.0, n, endpoint=False)
    body[:n] = body[:n] * np.sin(t * math.pi / 2) + tail * np.cos(t * math.pi / 2)
    body -= np.mean(body)
    env, w = envelope_db(body, rate, 0.01)
    quiet = int(np.argmin(env)) * w + w // 2
    start = zero_crossing_near(body, quiet, w)
    return np.roll(body, -start)


# ---------------------------------------------------------------- 16-bit WAV (the music's seam check)

def wav_samples(path):
    with wave.open(path, "rb") as w:
        n = w.getnframes()
        data = w.readframes(n)
        width = w.getsampwidth()
        ch = w.getnchannels()
    if width != 2:
        raise ValueError("expected 16-bit samples in " + path)
    samples = struct.unpack("<%dh" % (len(data) // 2), data)
    return samples[::ch] if ch > 1 else samples


# ---------------------------------------------------------------- MIDI

def _vlq(n):
    out = [n & 0x7F]
    n >>= 7
    while n:
        out.insert(0, (n & 0x7F) | 0x80)
        n >>= 7
    return bytes(out)


class Midi:
    """A format-0 MIDI file built from notes in beats. Channel 9 is the General MIDI percussion channel."""

    TICKS = 480

    def __init__(self, bpm):
        self.bpm = bpm
        self.events = []  # (tick, order, bytes)

    def program(self, channel, program, volume=100, pan=64, reverb=40, chorus=0):
        self.events.append((0, 0, bytes([0xC0 | channel, program])))
        self.events.append((0, 0, bytes([0xB0 | channel, 7, volume])))
        self.events.append((0, 0, bytes([0xB0 | channel, 10, pan])))
        self.events.append((0, 0, bytes([0xB0 | channel, 91, reverb])))
        self.events.append((0, 0, bytes([0xB0 | channel, 93, chorus])))

    def note(self, channel, pitch, start, length, velocity=90):
        t0 = int(round(start * self.TICKS))
        t1 = int(round((start + length) * self.TICKS))
        self.events.append((t0, 2, bytes([0x90 | channel, pitch, velocity])))
        self.events.append((t1, 1, bytes([0x80 | channel, pitch, 0])))

    def bend(self, channel, start, value):
        v = max(0, min(16383, int(8192 + value * 8191)))
        self.events.append((int(round(start * self.TICKS)), 0, bytes([0xE0 | channel, v & 0x7F, v >> 7])))

    def save(self, path, end_beats=None):
        tempo = int(60_000_000 / self.bpm)
        track = bytearray(_vlq(0) + bytes([0xFF, 0x51, 3]) + tempo.to_bytes(3, "big"))
        last = 0
        events = sorted(self.events, key=lambda e: (e[0], e[1]))
        if end_beats is not None:
            events.append((int(end_beats * self.TICKS), 3, bytes([0xB0, 123, 0])))
        for tick, _, data in events:
            track += _vlq(tick - last) + data
            last = tick
        track += _vlq(0) + bytes([0xFF, 0x2F, 0])
        head = b"MThd" + struct.pack(">IHHH", 6, 0, 1, self.TICKS)
        with open(path, "wb") as f:
            f.write(head + b"MTrk" + struct.pack(">I", len(track)) + bytes(track))


def render_midi(midi_path, wav_path, gain=0.6, soundfont=SOUNDFONT):
    """Renders a MIDI file with fluidsynth and a General MIDI sound font (stereo, 44100 Hz)."""
    run("fluidsynth", "-ni", "-q", "-g", gain, "-r", RATE, "-F", wav_path, soundfont, midi_path)
