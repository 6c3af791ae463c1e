"""Checks of the sound synthesiser. Run with

    python3 -m unittest discover -s tools/sfxsynth

They are not part of the build: the WAV files are committed assets, and these
checks are for whoever changes the synthesiser.
"""

import array
import io
import math
import os
import sys
import unittest
import wave

import sfxsynth as synth

SOUNDS_DIR = synth.default_out()
# Sounds allowed to run past the 1.5 s of an ordinary effect.
LONG_EFFECTS = {"applause": 2.6, "level_completed": 2.6}
LOOPS = {"bending", "music_loop"}
# -60 dBFS: a start or end this small cannot be heard as a click.
SILENT = 0.001


def sine(freq, seconds):
    return [math.sin(synth.TAU * freq * i / synth.RATE) for i in range(synth.samples(seconds))]


def gain_db(filtered):
    settled = filtered[synth.samples(0.02):]
    return 20.0 * math.log10(synth.peak(settled))


def decode(data):
    """The format (channels, sample width, rate) and the channels of WAV bytes."""
    with wave.open(io.BytesIO(data), "rb") as w:
        fmt = (w.getnchannels(), w.getsampwidth(), w.getframerate())
        frames = array.array("h")
        frames.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        frames.byteswap()
    return fmt, [[v / 32768.0 for v in frames[c::fmt[0]]] for c in range(fmt[0])]


class FilterResponse(unittest.TestCase):
    """A wrong sign or swapped coefficient in the filters still makes sound, just the
    wrong one; these pin the response where it matters."""

    CASES = [
        # kind, cutoff or centre, q, probe, lowest and highest gain in dB
        ("lowpass", 1000.0, 0.707, 100.0, -0.5, 0.5),
        ("lowpass", 1000.0, 0.707, 10000.0, -200.0, -35.0),
        ("highpass", 1000.0, 0.707, 100.0, -200.0, -35.0),
        ("highpass", 1000.0, 0.707, 10000.0, -0.5, 0.5),
        ("bandpass", 1000.0, 2.0, 1000.0, -0.5, 0.5),
        ("bandpass", 1000.0, 2.0, 100.0, -200.0, -20.0),
        ("bandpass", 1000.0, 2.0, 10000.0, -200.0, -20.0),
    ]

    def test_gain_at_probe_frequencies(self):
        for kind, freq, q, probe, low, high in self.CASES:
            with self.subTest(kind=kind, probe=probe):
                g = gain_db(synth.biquad(sine(probe, 0.2), kind, freq, q))
                self.assertGreaterEqual(g, low)
                self.assertLessEqual(g, high)

    def test_sweeping_filter_follows_its_frequency(self):
        # A lowpass that opens from 200 Hz to 8 kHz passes a 3 kHz tone only late.
        tone = sine(3000.0, 0.4)
        swept = synth.lowpass(tone, lambda t: 200.0 * 40.0 ** (t / 0.4))
        early = synth.peak(swept[synth.samples(0.03):synth.samples(0.08)])
        late = synth.peak(swept[synth.samples(0.35):])
        self.assertLess(early, 0.1)
        self.assertGreater(late, 0.9)

    def test_circular_filtering_leaves_no_seam(self):
        # A loop whose content ends mid-decay must come out continuous across the wrap.
        loop = [0.0] * 4410
        loop[4400] = 1.0
        out = synth.circular(lambda x: synth.lowpass(x, 500.0), loop)
        steps = [abs(out[i + 1] - out[i]) for i in range(len(out) - 1)]
        self.assertLessEqual(abs(out[0] - out[-1]), max(steps))
        self.assertGreater(abs(out[0]), 1e-4)  # the tail really did come round


class Building(unittest.TestCase):
    def test_note_names(self):
        for name, hz in (("A4", 440.0), ("C5", 523.251), ("F#4", 369.994), ("Bb3", 233.082),
                         ("C7", 2093.005)):
            with self.subTest(name=name):
                self.assertAlmostEqual(synth.note(name), hz, places=2)

    def test_wrapped_mix_brings_the_tail_round(self):
        loop = [0.0] * 4
        synth.mix_wrapped(loop, [1.0, 2.0, 3.0], 3)
        self.assertEqual(loop, [2.0, 3.0, 0.0, 1.0])

    def test_cut_tones_end_at_zero(self):
        # Short hits are cut to length; a tone cut mid-ring must still fade to nothing.
        tone = synth.partial_tone(300.0, 0.05, [(1.0, 1.0, 10.0)])
        env = synth.decay_env(0.05, 10.0)
        self.assertLess(abs(tone[-1]), SILENT)
        self.assertLess(env[-1], SILENT)


class Catalogue(unittest.TestCase):
    """Renders every sound once and checks what the game relies on."""

    @classmethod
    def setUpClass(cls):
        cls.sounds = synth.catalogue()
        cls.rendered = synth.render_all([s.name for s in cls.sounds], os.cpu_count() or 1)

    def test_names_are_unique_snake_case(self):
        names = [s.name for s in self.sounds]
        self.assertEqual(len(names), len(set(names)))
        for name in names:
            self.assertRegex(name, r"^[a-z][a-z0-9_]*$")

    def test_every_sound_is_finished_properly(self):
        for s in self.sounds:
            with self.subTest(sound=s.name):
                (channels, width, rate), signal = decode(self.rendered[s.name])
                m = synth.measure(signal)
                self.assertEqual((width, rate), (2, synth.RATE))
                music = s.name == "music_loop"
                self.assertEqual(channels, 2 if music else 1)
                if music:
                    self.assertAlmostEqual(m["peak_db"], synth.MUSIC_PEAK_DB, delta=0.05)
                else:
                    # At the shared loudness, or quieter where the peak met the ceiling.
                    self.assertLessEqual(m["peak_db"], synth.EFFECT_PEAK_DB + 0.05)
                    self.assertLessEqual(m["loud_db"], synth.EFFECT_LOUD_DB + 0.05)
                    reached = abs(m["loud_db"] - synth.EFFECT_LOUD_DB) < 0.05
                    capped = abs(m["peak_db"] - synth.EFFECT_PEAK_DB) < 0.05
                    self.assertTrue(reached or capped, m)
                if music:
                    self.assertTrue(16.0 <= m["seconds"] <= 24.0)
                else:
                    self.assertLessEqual(m["seconds"], LONG_EFFECTS.get(s.name, 1.5))
                if s.name in LOOPS:
                    self.assertLess(m["first"], 0.01)
                    self.assertLessEqual(m["seam"], m["step"])
                else:
                    self.assertLess(m["first"], SILENT)
                    self.assertLess(m["last"], SILENT)

    def test_music_is_a_whole_number_of_bars(self):
        _, signal = decode(self.rendered["music_loop"])
        self.assertEqual(len(signal[0]), synth.BARS * 4 * synth.BEAT)

    def test_committed_files_match_a_fresh_render(self):
        # Catches both a synthesiser changed without remaking the files and output
        # that is not the same from one run (and process) to the next.
        shipped = synth.package_all(self.rendered, os.cpu_count() or 1)
        for s in self.sounds:
            with self.subTest(sound=s.name):
                with open(os.path.join(SOUNDS_DIR, synth.file_name(s.name)), "rb") as f:
                    self.assertTrue(f.read() == shipped[s.name],
                                    "remake with tools/sfxsynth/make-sounds")

    def test_the_ogg_files_decode_to_their_sound_with_clean_ends(self):
        # The encoder may not add a click where the WAV had none, nor change the length
        # the music loops at.
        for name in synth.OGG_SOUNDS:
            with self.subTest(sound=name):
                (_, _, rate), signal = decode(synth.decoded_wav(os.path.join(SOUNDS_DIR, name + ".ogg")))
                _, original = decode(self.rendered[name])
                self.assertEqual(rate, synth.RATE)
                self.assertEqual(len(signal[0]), len(original[0]))
                m = synth.measure(signal)
                self.assertLessEqual(m["peak_db"], synth.EFFECT_PEAK_DB + 0.3)
                if name == "music_loop":
                    self.assertLessEqual(m["seam"], m["step"] * 2)
                else:
                    self.assertLess(m["last"], 0.01)

    def test_all_files_together_stay_small(self):
        shipped = synth.package_all(self.rendered, os.cpu_count() or 1)
        self.assertLess(sum(len(d) for d in shipped.values()), 2 * 1024 * 1024)


if __name__ == "__main__":
    unittest.main()
