"""The sound steps of the asset pipeline on small made-up signals: where voices are cut, how clips are
levelled and limited, how loops are closed, what the synthesiser is given to say, and the music's tune.
Needs no synthesiser: only sox and numpy, as the pipeline itself."""

import math
import os
import sys
import unittest

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "pipeline"))

import audio  # noqa: E402
import music  # noqa: E402
import voice  # noqa: E402

RATE = audio.RATE


def tone(seconds, freq, amplitude):
    t = np.arange(int(seconds * RATE)) / RATE
    return amplitude * np.sin(2 * math.pi * freq * t)


def noise(seconds, db, seed):
    """White noise at an RMS level of db dBFS."""
    return np.random.RandomState(seed).randn(int(round(seconds * RATE))) * 10 ** (db / 20)


def spoken(scale=1.0):
    """A made-up sentence of one word from 0.2 s to 0.5 s: a loud vowel and, after the word's end as the
    synthesiser reports it, a soft release 38 dB under it (a final plosive), over a faint noise floor."""
    rnd = np.random.RandomState(7)
    x = rnd.randn(RATE) * 10 ** (-80 / 20)
    x[int(0.2 * RATE):int(0.5 * RATE)] += tone(0.3, 220, 0.5)
    x[int(0.52 * RATE):int(0.56 * RATE)] += rnd.randn(int(0.04 * RATE)) * 0.5 * 10 ** (-38 / 20)
    return x * scale


class VoiceCut(unittest.TestCase):
    TOKENS = [[(0.2, 0.5)]]

    def bounds(self, x, tokens, keep):
        """Start and end, in seconds of the sentence, of what cut() keeps."""
        clip = voice.cut(x, tokens, keep)
        for start in range(len(x) - len(clip) + 1):
            if np.array_equal(x[start:start + len(clip)], clip):
                return start / RATE, (start + len(clip)) / RATE
        self.fail("the clip is not a piece of the sentence")

    def test_a_whole_line_keeps_its_soft_release_and_a_margin_on_both_sides(self):
        start, end = self.bounds(spoken(), self.TOKENS, (0, 1))
        self.assertLessEqual(start, 0.2 - voice.LEAD_S + 0.006)
        self.assertGreaterEqual(end, 0.56 + voice.TAIL_S - 0.006)

    def test_the_trim_follows_the_clip_and_not_a_fixed_level(self):
        # A take 30 dB quieter is trimmed at the same places: its release is as audible, relatively.
        self.assertEqual(self.bounds(spoken(), self.TOKENS, (0, 1)),
                         self.bounds(spoken(10 ** (-30 / 20)), self.TOKENS, (0, 1)))

    def test_fragments_meet_at_the_word_boundary(self):
        tokens = [[(0.2, 0.35)], [(0.35, 0.5)]]
        x = spoken()
        first = self.bounds(x, tokens, (0, 1))
        second = self.bounds(x, tokens, (1, 2))
        self.assertAlmostEqual(first[1], 0.35, delta=0.0025)
        self.assertAlmostEqual(second[0], 0.35, delta=0.0025)
        self.assertLessEqual(first[0], 0.2 - voice.LEAD_S + 0.006)
        self.assertGreaterEqual(second[1], 0.56 + voice.TAIL_S - 0.006)

    def test_noise_long_before_the_first_word_is_not_taken_for_speech(self):
        x = spoken()
        x[int(0.01 * RATE):int(0.02 * RATE)] += 0.01  # a tick far ahead of the word
        start, _ = self.bounds(x, self.TOKENS, (0, 1))
        self.assertGreaterEqual(start, 0.2 - 0.1 - voice.LEAD_S - 0.006)


class FinalStops(unittest.TestCase):
    """A made-up line ending on a stop: a loud vowel from 0.2 s to 0.5 s, a silent closure, a faint burst
    at 0.58 s (about 30 dB under the vowel) and after it a voiced murmur that would be heard as one more
    syllable."""
    BURST = 0.58
    MURMUR = (0.59, 0.70)

    def line(self, burst_db=-35.0):
        x = noise(1.0, -90, 5)
        x[int(0.2 * RATE):int(0.5 * RATE)] += tone(0.3, 220, 0.5)
        b = int(self.BURST * RATE)
        x[b:b + int(0.01 * RATE)] += noise(0.01, burst_db - 6, 6)
        m0, m1 = (int(t * RATE) for t in self.MURMUR)
        x[m0:m1] += tone(self.MURMUR[1] - self.MURMUR[0], 150, 0.5 * 10 ** (-50 / 20))[:m1 - m0]
        return x

    @staticmethod
    def phones(last_is_stop=True):
        return [voice.Phone("pau", 0.0, 0.2, False), voice.Phone("aa", 0.2, 0.5, False),
                voice.Phone("t" if last_is_stop else "n", 0.5, 0.6, last_is_stop),
                voice.Phone("pau", 0.6, 1.0, False)]

    @staticmethod
    def level(x, start, end):
        env, _ = audio.envelope_db(x[int(start * RATE):int(end * RATE)], RATE, 0.005)
        return float(np.max(env))

    def test_a_faint_final_release_is_raised_and_nothing_is_left_after_it(self):
        x = self.line(burst_db=-30.0)
        y = voice.clear_final_stop(x, self.phones())
        peak = self.level(y, 0.2, 0.5)
        self.assertAlmostEqual(self.level(y, self.BURST, self.BURST + 0.01),
                               peak - voice.RELEASE_BELOW_PEAK_DB, delta=1.0)
        after = self.BURST + voice.RELEASE_S + voice.RELEASE_FADE_S + 0.001
        self.assertFalse(np.any(y[int(after * RATE):]))
        # the vowel and the closure before the release are untouched
        before = int((self.BURST - 0.003) * RATE)
        np.testing.assert_array_equal(y[:before], x[:before])

    def test_a_line_ending_on_another_sound_is_left_alone(self):
        x = self.line()
        np.testing.assert_array_equal(voice.clear_final_stop(x, self.phones(last_is_stop=False)), x)

    def test_a_missing_or_hopelessly_faint_release_becomes_a_short_burst_of_the_stop_s_kind(self):
        # Festival said the stop with no release at all (its closure runs into the pause: the burst goes
        # in at the stop's end, 0.6 s), or with one too faint to raise to a careful speaker's level (the
        # burst goes in where it starts). Either way at that level, with the energy where the stop's place
        # puts it, and nothing after.
        unreleased = self.line()
        unreleased[int(0.55 * RATE):] = noise(0.45, -100, 1)
        faint = self.line(burst_db=-70.0)
        peak = self.level(unreleased, 0.2, 0.5)
        for case, x, at in [("no release", unreleased, 0.6), ("too faint", faint, self.BURST)]:
            for stop, band in [("t", (3500, 8000)), ("k", (1500, 3500)), ("p", (500, 2500))]:
                with self.subTest(case=case, stop=stop):
                    phones = self.phones()
                    phones[2] = voice.Phone(stop, 0.5, 0.6, True)
                    y = voice.clear_final_stop(x, phones)
                    released = y[int(at * RATE):int((at + voice.RELEASE_S) * RATE)]
                    self.assertAlmostEqual(self.level(released, 0, 1), peak - voice.RELEASE_BELOW_PEAK_DB, delta=1.0)
                    spectrum = np.abs(np.fft.rfft(released)) ** 2
                    f = np.fft.rfftfreq(len(released), 1.0 / RATE)
                    self.assertGreater(spectrum[(f >= band[0]) & (f <= band[1])].sum() / spectrum.sum(), 0.9)
                    after = at + voice.RELEASE_S + voice.RELEASE_FADE_S + 0.001
                    self.assertFalse(np.any(y[int(after * RATE):]))
                    before = int((at - 0.003) * RATE)
                    np.testing.assert_array_equal(y[:before], x[:before])

    def test_the_release_is_the_climb_out_of_a_silent_closure(self):
        def quiet_tail(x):
            # the closure is a breath under the vowel; after the release it is quieter still
            x[int(0.5 * RATE):int(0.58 * RATE)] += noise(0.08, -65, 2)
            x[int(0.59 * RATE):] = 0.0
            return x

        def voiced_swell(x):
            # the vowel runs on into the stop's time with a dip and a swell larger than the burst's climb
            # (festival's boundaries are not exact): that is not a closure, it never falls silent
            x[int(0.5 * RATE):int(0.53 * RATE)] += tone(0.03, 220, 0.2)
            x[int(0.5 * RATE):int(0.51 * RATE)] *= 0.1
            x[int(0.53 * RATE):int(0.58 * RATE)] += noise(0.05, -62, 2)
            return x

        cases = [("plain closure", lambda x: x), ("closure above the tail", quiet_tail),
                 ("voiced swell first", voiced_swell)]
        for name, shape in cases:
            with self.subTest(name):
                at = voice.release_onset(shape(self.line(burst_db=-40.0)), 0.5, 0.7)
                self.assertIsNotNone(at)
                self.assertAlmostEqual(at / RATE, self.BURST, delta=0.003)

    def test_only_a_clip_that_ends_the_sentence_ends_on_its_final_stop(self):
        # "This is a ball.": four word tokens; a trailing token with no words (punctuation) may follow
        tokens = [[(0.2, 0.3)], [(0.3, 0.4)], [(0.4, 0.45)], [(0.45, 0.8)], []]
        for keep, ends in [((0, 2), False), ((2, 4), True), ((0, 4), True), ((0, 3), False)]:
            with self.subTest(keep=keep):
                self.assertEqual(voice.ends_sentence(tokens, keep), ends)


class Sentences(unittest.TestCase):
    TABLE = [("Hmm", "Hmmm"), ("a C D", "a see dee")]

    def test_respellings_replace_whole_words_only(self):
        cases = [("Hmm, look again!", "Hmmm, look again!"), ("a C D", "a see dee"),
                 ("Hmmm", "Hmmm"), ("Shmm", "Shmm"), ("a C Drum", "a C Drum")]
        for text, said in cases:
            with self.subTest(text=text):
                self.assertEqual(voice.respell(text, self.TABLE), said)

    def test_chained_lines_and_names_are_cut_from_whole_sentences(self):
        cases = [
            (("This is", True, False), ("This is a ball.", (0, 2))),
            (("Look! It's", True, False), ("Look! It's a ball.", (0, 2))),
            (("a C D", False, True), ("This is a see dee.", (2, 5))),
            (("Hmm, look again!", False, False), ("Hmmm, look again!", (0, 3))),
        ]
        for (words, chained, is_name), expected in cases:
            with self.subTest(words=words):
                self.assertEqual(voice.sentence_of(words, chained, is_name, self.TABLE), expected)


    def test_words_said_letter_by_letter_are_found(self):
        said = [("Hmm", ["H", "m", "m"]), ("look", ["look"]), ("CD", ["CD"]), ("T", ["T"]), ("42", ["forty", "two"])]
        self.assertEqual(voice.spelled_out(said), ["Hmm"])


class Levels(unittest.TestCase):
    def test_reference_tone_measures_minus_23_lufs(self):
        self.assertAlmostEqual(audio.loudness(tone(2.0, 1000, 0.1)), -23.0, delta=0.05)

    def test_levelled_clips_are_equally_loud_whatever_their_spectrum_and_stay_under_the_ceiling(self):
        rnd = np.random.RandomState(3)
        clips = [tone(1.0, 110, 0.2), tone(1.0, 2500, 0.01), rnd.randn(RATE) * 0.3,
                 np.concatenate([tone(0.05, 150, 0.9), np.zeros(RATE // 4)])]
        for i, x in enumerate(clips):
            with self.subTest(clip=i):
                y = audio.level(x, -19.0, -3.0)
                self.assertLessEqual(audio.peak_db(y), -3.0 + 1e-9)
                self.assertAlmostEqual(audio.loudness(y), -19.0, delta=0.8)

    def test_the_limiter_holds_the_ceiling_and_leaves_quiet_parts_alone(self):
        x = np.concatenate([tone(0.2, 300, 0.2), tone(0.01, 300, 1.5), tone(0.2, 300, 0.2)])
        y = audio.limit(x, -1.0)
        self.assertLessEqual(np.max(np.abs(y)), 10 ** (-1 / 20) + 1e-12)
        quiet = slice(0, int(0.15 * RATE))
        np.testing.assert_allclose(y[quiet], x[quiet])

    def test_a_finished_clip_has_no_offset_and_starts_and_ends_at_zero(self):
        x = tone(0.3, 80, 0.5) + 0.05  # a low thud with an offset
        path = os.path.join(self.tmp, "clip.wav")
        audio.finish(x, path, -19.0, -3.0, pad=(0, 0.02))
        y = audio.read(path)
        self.assertLess(abs(np.mean(y)), 0.0005)
        self.assertLess(abs(y[0]), 0.001)
        self.assertLess(abs(y[-1]), 0.001)
        self.assertLessEqual(audio.peak_db(y), -3.0 + 0.01)

    def setUp(self):
        self._dir = audio.workdir()
        self.tmp = self._dir.name

    def tearDown(self):
        self._dir.cleanup()


class Loops(unittest.TestCase):
    def test_a_loop_starts_at_a_zero_crossing_without_a_seam_or_offset(self):
        rnd = np.random.RandomState(5)
        x = tone(2.3, 90, 0.3) + rnd.randn(int(2.3 * RATE)) * 0.05 + 0.03
        y = audio.seamless_loop(x, 0.3)
        steps = np.abs(np.diff(y))
        self.assertLess(abs(y[0]), np.percentile(steps, 99))
        self.assertLessEqual(abs(y[0] - y[-1]), np.percentile(steps, 99.9))
        self.assertLess(abs(np.mean(y)), 1e-9)
        self.assertEqual(len(y), int(2.3 * RATE) - int(0.3 * RATE))


class Music(unittest.TestCase):
    def test_the_tune_fills_every_bar_and_rarely_repeats_a_note(self):
        notes = music.melody()  # raises when a bar does not add up
        pitches = [p for _, p, _ in notes]
        repeated = sum(1 for a, b in zip(pitches, pitches[1:]) if a == b)
        self.assertLess(repeated / (len(pitches) - 1), 0.15)
        self.assertEqual(len(music.TUNE), len(music.CHORDS))

    def test_the_hook_comes_back(self):
        hook = music.TUNE[0]
        self.assertGreaterEqual(music.TUNE.count(hook), 4)


if __name__ == "__main__":
    unittest.main()
