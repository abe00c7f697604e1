"""Sound helpers shared by the voice, effect and music steps: sox and fluidsynth calls, a small MIDI
writer, WAV reading, and the one output format of every clip (44100 Hz, mono, 16-bit)."""

import os
import re
import struct
import subprocess
import tempfile
import wave

RATE = 44100
SOUNDFONT = "/usr/share/sounds/sf2/TimGM6mb.sf2"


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


def finish(src, dst, peak_db=-1.0, rms_db=None, pad=(0.0, 0.0)):
    """Writes the delivered clip: resampled, mono, 16-bit, levelled, with tiny fades against clicks."""
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    with workdir() as tmp:
        mid = os.path.join(tmp, "mid.wav")
        sox(src, "-r", RATE, "-c", 1, "-b", 32, "-e", "floating-point", mid, "rate", "-v", RATE)
        s = stats(mid)
        if rms_db is not None and "RMS lev dB" in s:
            gain = min(rms_db - s["RMS lev dB"], peak_db - s["Pk lev dB"] + 6)
            level = ["gain", "-l", "%.2f" % gain]
        else:
            level = ["norm", "%.1f" % peak_db]
        fade = ["fade", "t", "0.004", "-0", "0.008"]
        padding = ["pad", "%.3f" % pad[0], "%.3f" % pad[1]] if any(pad) else []
        tmp_out = dst + ".tmp.wav"
        sox(mid, "-r", RATE, "-c", 1, "-b", 16, "-e", "signed-integer", tmp_out, *level, *fade, *padding)
        os.replace(tmp_out, dst)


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


def write_wav(path, samples, rate=RATE):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack("<%dh" % len(samples), *[max(-32768, min(32767, int(s))) for s in samples]))


def crossfade_loop(src, dst, fade_s):
    """Makes a clip loop without a seam: its last fade_s seconds are faded into its beginning."""
    x = wav_samples(src)
    n = int(fade_s * RATE)
    body = list(x[:len(x) - n])
    tail = x[len(x) - n:]
    for i in range(n):
        t = i / n
        body[i] = body[i] * t + tail[i] * (1 - t)
    write_wav(dst, body)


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

    def program(self, channel, program, volume=100, pan=64, reverb=40):
        self.events.append((0, 0, bytes([0xC0 | channel, program])))
        self.events.append((0, 0, bytes([0xB0 | channel, 7, volume])))
        self.events.append((0, 0, bytes([0xB0 | channel, 10, pan])))
        self.events.append((0, 0, bytes([0xB0 | channel, 91, reverb])))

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


def render_midi(midi_path, wav_path, gain=0.6):
    """Renders a MIDI file with fluidsynth and the General MIDI sound font (stereo, 44100 Hz)."""
    run("fluidsynth", "-ni", "-q", "-g", gain, "-r", RATE, "-F", wav_path, SOUNDFONT, midi_path)
