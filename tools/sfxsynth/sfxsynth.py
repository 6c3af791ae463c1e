#!/usr/bin/env python3
"""Synthesises every sound effect of Towerbird and its music loop as WAV files.

Only the standard library is used, so anyone with Python 3 can remake the sounds.
Each sound draws from its own random generator, seeded from its file name: two runs
write identical bytes, and changing one sound leaves every other file untouched.

The sounds share a few timbres (wood, metal, chime, rubber, air) and one key,
C major, so that effects, fanfare and music belong to the same cartoon world.

    sfxsynth.py                 write every sound and the README into assets/Sounds
    sfxsynth.py --only fling_1  write just the named sounds
    sfxsynth.py --check         fail if a committed file differs from a fresh render
    sfxsynth.py --report        measure the WAV files in the output folder
"""

import argparse
import array
import io
import math
import os
import random
import subprocess
import sys
import wave
import zlib
from multiprocessing import Pool

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "pylib"))
import committed  # noqa: E402

RATE = 44100
TAU = 2.0 * math.pi
# Effects sit together at one loudness (their loudest 50 ms), as long as their peak
# stays under the ceiling; a sound whose peak reaches the ceiling first stays a little
# quieter. The music sits well below them.
EFFECT_LOUD_DB = -11.0
EFFECT_PEAK_DB = -1.0
MUSIC_PEAK_DB = -9.0
# Tails are cut where they fall this far below the peak; what is left is inaudible.
TAIL_FLOOR_DB = -60.0


# ---------------------------------------------------------------------------
# Pitch

_STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def note(name):
    """Frequency of a note written like 'C5', 'F#4' or 'Bb3' (A4 = 440 Hz)."""
    letter, rest = name[0], name[1:]
    step = _STEPS[letter]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    midi = 12 * (int(rest) + 1) + step
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def samples(seconds):
    return int(round(seconds * RATE))


# ---------------------------------------------------------------------------
# Buffers: a signal is a plain list of floats, nominally within -1..1.

def mix(dst, src, at=0.0, gain=1.0):
    """Adds src into dst starting at `at` seconds, growing dst as needed."""
    start = samples(at)
    end = start + len(src)
    if len(dst) < end:
        dst.extend([0.0] * (end - len(dst)))
    for i, v in enumerate(src, start):
        dst[i] += v * gain
    return dst


def mix_wrapped(dst, src, start, gain=1.0):
    """Adds src into the circular buffer dst from sample `start`; what runs past
    the end comes back in at the beginning, which is what keeps loops seamless."""
    n = len(dst)
    for i, v in enumerate(src, start):
        dst[i % n] += v * gain


def scaled(x, gain):
    return [v * gain for v in x]


def soft_clip(x, drive):
    """Gentle saturation that rounds peaks: makes rubber and brass sound fuller."""
    norm = 1.0 / math.tanh(drive)
    tanh = math.tanh
    return [tanh(drive * v) * norm for v in x]


def punch(x, drive):
    """Rounds off the first transient so the body of a short hit is heard as loud
    as the longer sounds once every peak sits at the same level."""
    return soft_clip(scaled(x, 1.0 / peak(x)), drive)


def peak(x):
    return max((abs(v) for v in x), default=0.0)


def db_to_gain(db):
    return 10.0 ** (db / 20.0)


# ---------------------------------------------------------------------------
# Envelopes

def fade(x, attack=0.0, release=0.0):
    """Raised-cosine ramps at both ends, in place: nothing starts or stops with a step."""
    a, r, n = samples(attack), samples(release), len(x)
    for i in range(min(a, n)):
        x[i] *= 0.5 - 0.5 * math.cos(math.pi * i / a)
    for i in range(min(r, n)):
        x[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / r)
    return x


def gate(x, at, release):
    """Lets a note sound until `at` seconds, then ramps it down over `release`."""
    start = samples(at)
    r = samples(release)
    out = x[:start + r]
    for i in range(start, len(out)):
        out[i] *= 0.5 + 0.5 * math.cos(math.pi * (i - start) / r)
    return out


def decay_env(seconds, tau, attack=0.001):
    """Quick raised-cosine attack then exponential decay with time constant tau."""
    n = samples(seconds)
    a = max(1, samples(attack))
    k = math.exp(-1.0 / (tau * RATE))
    env, g = [0.0] * n, 1.0
    for i in range(n):
        if i < a:
            env[i] = 0.5 - 0.5 * math.cos(math.pi * i / a)
        else:
            env[i] = g
            g *= k
    return fade(env, 0.0, min(0.005, seconds / 4))


def bell_env(seconds, peak_at):
    """A smooth swell that rises to 1 at `peak_at` (0..1 of the length) and falls to 0."""
    n = samples(seconds)
    p = max(1, int(n * peak_at))
    env = [0.0] * n
    for i in range(n):
        u = i / p if i < p else 1.0 - (i - p) / max(1, n - p)
        env[i] = math.sin(0.5 * math.pi * u) ** 2
    return env


def shaped(x, env):
    return [a * b for a, b in zip(x, env)]


# ---------------------------------------------------------------------------
# Sources

def frequency_track(freq, seconds):
    """Per-sample frequency from a constant or a function of time in seconds."""
    n = samples(seconds)
    if callable(freq):
        return [freq(i / RATE) for i in range(n)]
    return [float(freq)] * n


def phase_track(freqs):
    out, p, k = [0.0] * len(freqs), 0.0, TAU / RATE
    for i, f in enumerate(freqs):
        out[i] = p
        p += k * f
    return out


def partial_tone(freq, seconds, partials, attack=0.002, release=0.008):
    """A sum of sine partials, each (ratio, amplitude, decay time constant), over a
    shared fundamental that may glide, faded in and out so that it can be cut to
    any length. Partials above 18 kHz are left out so that nothing folds back."""
    freqs = frequency_track(freq, seconds)
    phase = phase_track(freqs)
    top = max(freqs, default=0.0)
    out = [0.0] * len(phase)
    sin = math.sin
    for ratio, amp, decay in partials:
        if ratio * top > 18000.0:
            continue
        g, k = amp, math.exp(-1.0 / (decay * RATE))
        for i, p in enumerate(phase):
            out[i] += g * sin(ratio * p)
            g *= k
    return fade(out, attack, min(release, seconds / 4))


def harmonic_source(freq, seconds, top_hz=6000.0, tilt=1.0):
    """A band-limited sawtooth-like buzz (harmonic k at 1/k^tilt): the raw material
    of voices and brass before their formants are filtered in."""
    freqs = frequency_track(freq, seconds)
    phase = phase_track(freqs)
    count = max(1, int(top_hz / max(freqs)))
    out = [0.0] * len(phase)
    sin = math.sin
    for k in range(1, count + 1):
        a = 1.0 / k ** tilt
        for i, p in enumerate(phase):
            out[i] += a * sin(k * p)
    return out


def noise(rng, seconds):
    r = rng.random
    return [2.0 * r() - 1.0 for _ in range(samples(seconds))]


# ---------------------------------------------------------------------------
# Filters

def _biquad_coefficients(kind, freq, q):
    w0 = TAU * min(max(freq, 10.0), 0.45 * RATE) / RATE
    cw, alpha = math.cos(w0), math.sin(w0) / (2.0 * q)
    if kind == "lowpass":
        b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
    elif kind == "highpass":
        b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
    elif kind == "bandpass":  # 0 dB at the centre
        b = (alpha, 0.0, -alpha)
    else:
        raise ValueError("unknown filter kind " + kind)
    a0 = 1 + alpha
    return b[0] / a0, b[1] / a0, b[2] / a0, -2 * cw / a0, (1 - alpha) / a0


def biquad(x, kind, freq, q=0.707, block=32):
    """Second-order filter; `freq` may be a function of time, in which case the
    coefficients follow it every `block` samples (sweeps, moving formants)."""
    out = [0.0] * len(x)
    x1 = x2 = y1 = y2 = 0.0
    fixed = None if callable(freq) else _biquad_coefficients(kind, freq, q)
    for start in range(0, len(x), block):
        b0, b1, b2, a1, a2 = fixed or _biquad_coefficients(kind, freq(start / RATE), q)
        for i in range(start, min(len(x), start + block)):
            xi = x[i]
            yi = b0 * xi + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1, y2, y1 = x1, xi, y1, yi
            out[i] = yi
    return out


def lowpass(x, freq, q=0.707):
    return biquad(x, "lowpass", freq, q)


def highpass(x, freq, q=0.707):
    return biquad(x, "highpass", freq, q)


def bandpass(x, freq, q=1.0):
    return biquad(x, "bandpass", freq, q)


def one_pole_lowpass(x, freq):
    k = 1.0 - math.exp(-TAU * freq / RATE)
    out, y = [0.0] * len(x), 0.0
    for i, v in enumerate(x):
        y += k * (v - y)
        out[i] = y
    return out


def dc_block(x, freq=25.0):
    r = math.exp(-TAU * freq / RATE)
    out, xp, yp = [0.0] * len(x), 0.0, 0.0
    for i, v in enumerate(x):
        yp = v - xp + r * yp
        xp = v
        out[i] = yp
    return out


def circular(process, x):
    """Runs a filter over a loop twice and keeps the second pass, so the filter's
    state where the loop ends is the state where it begins: no seam at the wrap."""
    return process(x + x)[len(x):]


def room(x, wet=0.15, size=1.0, damping=0.35):
    """A small plate-like room (four damped combs into two all-passes) that glues
    the musical sounds together. Returns the input followed by its tail."""
    combs = [int(d * size) for d in (1116, 1188, 1277, 1356)]
    dry = x + [0.0] * samples(0.6 * size)
    tail = [0.0] * len(dry)
    for delay in combs:
        buf, idx, store = [0.0] * delay, 0, 0.0
        for i, v in enumerate(dry):
            out = buf[idx]
            store = out * (1 - damping) + store * damping
            buf[idx] = v + store * 0.8
            idx = idx + 1 if idx + 1 < delay else 0
            tail[i] += out
    for delay in (556, 441):
        buf, idx = [0.0] * delay, 0
        for i, v in enumerate(tail):
            b = buf[idx]
            buf[idx] = v + b * 0.5
            tail[i] = b - v
            idx = idx + 1 if idx + 1 < delay else 0
    return [d + wet * 0.25 * t for d, t in zip(dry, tail)]


# ---------------------------------------------------------------------------
# Shared timbres

def wood(freq, seconds=0.16, brightness=1.0):
    """A hard wooden block: strongly damped, slightly inharmonic modes."""
    return partial_tone(freq, seconds, [
        (1.0, 1.0, 0.030), (2.61, 0.45 * brightness, 0.016),
        (4.53, 0.22 * brightness, 0.009), (6.9, 0.08 * brightness, 0.005)])


def metal(freq, seconds, ring):
    """A struck metal plate: inharmonic modes, two of them a hair apart so they beat."""
    return partial_tone(freq, seconds, [
        (1.0, 1.0, ring), (1.006, 0.55, ring * 0.9), (2.32, 0.6, ring * 0.6),
        (3.88, 0.42, ring * 0.45), (5.41, 0.28, ring * 0.3), (7.12, 0.16, ring * 0.2)])


def chime(freq, seconds, ring):
    """A bright coin-like bell with nearly harmonic partials."""
    return partial_tone(freq, seconds, [
        (1.0, 1.0, ring), (2.0, 0.32, ring * 0.45), (3.01, 0.14, ring * 0.25),
        (4.2, 0.05, ring * 0.12)], attack=0.0015)


def glock(freq, seconds, ring=0.35):
    """A glockenspiel bar: the free-bar mode ratios."""
    return partial_tone(freq, seconds, [
        (1.0, 1.0, ring), (2.76, 0.32, ring * 0.3), (5.40, 0.12, ring * 0.12),
        (8.93, 0.04, ring * 0.06)], attack=0.0015)


def marimba(freq, length, ring=0.45):
    """A soft mallet on a wooden bar, released after `length` seconds."""
    tone = partial_tone(freq, length + 0.06, [
        (1.0, 1.0, ring), (3.93, 0.28, 0.05), (9.2, 0.06, 0.015)], attack=0.003)
    return gate(tone, length, 0.05)


def thud(rng, f_start, f_end, seconds, drop=0.05, body=0.6):
    """Something soft and heavy landing: a falling low sine plus muffled noise."""
    def pitch(t):
        return f_end + (f_start - f_end) * math.exp(-t / drop)
    tone = partial_tone(pitch, seconds, [(1.0, 1.0, seconds * 0.35), (2.0, 0.2, seconds * 0.15)],
                        attack=0.002)
    hit = shaped(lowpass(noise(rng, seconds), f_start * 3.0), decay_env(seconds, 0.03))
    return mix(tone, hit, 0.0, body)


def click(rng, centre, seconds=0.006, q=1.2):
    """A tiny bright tick: the contact moment of any hit."""
    burst = shaped(noise(rng, seconds), decay_env(seconds, seconds / 4, attack=0.0003))
    return bandpass(burst, centre, q)


def whoosh(rng, seconds, f_low, f_high, peak_at=0.45, q=0.9):
    """Air rushing past: noise through a band that sweeps up and back down."""
    def centre(t):
        u = t / seconds
        rise = min(1.0, u / peak_at)
        fall = max(0.0, (u - peak_at) / (1.0 - peak_at))
        return f_low * (f_high / f_low) ** (math.sin(0.5 * math.pi * rise) * (1.0 - 0.6 * fall))
    air = bandpass(noise(rng, seconds), centre, q)
    body = lowpass(noise(rng, seconds), lambda t: centre(t) * 0.6)
    return shaped(mix(air, body, 0.0, 0.35), bell_env(seconds, peak_at))


def poof(rng, seconds=0.35, bright=2600.0):
    """A cartoon puff of smoke: noise whose brightness closes quickly."""
    def cutoff(t):
        return 280.0 + bright * math.exp(-t / (seconds * 0.25))
    puff = lowpass(noise(rng, seconds), cutoff, q=0.9)
    return shaped(puff, decay_env(seconds, seconds * 0.28, attack=0.012))


def squeak(freq_fn, seconds, formant=2200.0):
    """A squeezed rubber toy: a nasal buzz with fast tremolo."""
    buzz = harmonic_source(freq_fn, seconds, top_hz=7000.0, tilt=1.3)
    nasal = bandpass(buzz, formant, 1.6)
    tremolo = [0.75 + 0.25 * math.sin(TAU * 38.0 * i / RATE) for i in range(len(nasal))]
    return fade(shaped(mix(nasal, buzz, 0.0, 0.25), tremolo), 0.01, 0.04)


def brass(rng, freq, length):
    """A toy trumpet: a buzz whose brightness opens with the attack, with a late vibrato."""
    def pitch(t):
        return freq * (1.0 + 0.006 * min(1.0, t / 0.25) * math.sin(TAU * 5.5 * t))
    seconds = length + 0.08
    buzz = harmonic_source(pitch, seconds, top_hz=7000.0, tilt=1.1)
    def cutoff(t):
        return freq * (2.5 + 4.0 * math.exp(-t / 0.05)) + 600.0
    tone = soft_clip(lowpass(buzz, cutoff, q=1.1), 1.4)
    tone = fade(tone, 0.018)
    return gate(tone, length, 0.07)


# ---------------------------------------------------------------------------
# The sounds. Each takes its own random generator and returns one mono signal.

def fling(rng, pitch, sweep):
    """Catapult release: the band snaps with a rubbery 'thwang' and the bird whooshes off."""
    def band(t):
        settle = 0.62 + 0.38 * math.exp(-t / 0.05)
        wobble = 1.0 + 0.07 * math.sin(TAU * 13.0 * t) * math.exp(-t / 0.12)
        return pitch * settle * wobble
    twang = partial_tone(band, 0.5, [(1.0, 1.0, 0.18), (2.0, 0.55, 0.1), (3.0, 0.3, 0.06),
                                     (4.0, 0.12, 0.04)], attack=0.002)
    twang = lowpass(soft_clip(twang, 2.2), 2800.0)
    air = whoosh(rng, 0.55, 380.0, sweep, peak_at=0.3)
    out = mix([], click(rng, 2500.0, 0.005), 0.0, 0.4)
    mix(out, twang, 0.0, 1.0)
    return mix(out, air, 0.02, 0.75)


def bending(rng):
    """A rubber band under tension, as a 0.8 s loop: stick-slip creaks through the
    band's resonances over a low strained hum. The game raises its pitch with the
    aim, so it is made at a neutral pitch. Everything in it repeats a whole number
    of times per loop, and the filters run circularly, so the loop has no seam."""
    length = samples(0.8)
    pulses = [0.0] * length
    count = 44
    for k in range(count):
        pos = int((k + 0.35 * (rng.random() - 0.5)) * length / count) % length
        swell = 0.75 + 0.25 * math.sin(TAU * 2.0 * k / count)
        a = swell * (0.55 + 0.45 * rng.random())
        pulses[pos] += a
        pulses[(pos + 1) % length] -= 0.6 * a
    pulses = circular(lambda x: lowpass(x, 2500.0), pulses)  # a tick, not a snap
    creak = [0.0] * length
    for centre, q, gain in ((430.0, 9.0, 1.0), (1150.0, 7.0, 0.7), (2350.0, 5.0, 0.35)):
        band = circular(lambda x: bandpass(x, centre, q), pulses)
        creak = [c + gain * b for c, b in zip(creak, band)]
    hum_freq = 180.0  # 144 whole cycles per loop
    hum = harmonic_source(lambda t: hum_freq * (1.0 + 0.012 * math.sin(TAU * 2.5 * t)), 0.8,
                          top_hz=2500.0, tilt=1.4)
    hum = circular(lambda x: lowpass(x, 650.0), hum)
    c, h = peak(creak), peak(hum)
    return [0.8 * a / c + 0.45 * b / h for a, b in zip(creak, hum)]


def wall_poke(rng, pitch):
    """The beak pecks into wood: a short, dry 'tock'."""
    out = mix([], click(rng, 3800.0, 0.004), 0.0, 0.35)
    mix(out, wood(pitch), 0.0005, 1.0)
    mix(out, thud(rng, 260.0, 170.0, 0.07, drop=0.02, body=0.3), 0.0, 0.35)
    return punch(out, 2.0)


def metal_clonk(rng, pitch):
    """The beak glances off metal: a ringing clank and a lighter rebound tap."""
    out = mix([], click(rng, 5200.0, 0.004), 0.0, 0.7)
    mix(out, metal(pitch, 1.1, 0.28), 0.0, 0.8)
    mix(out, thud(rng, 300.0, 190.0, 0.08, drop=0.02, body=0.4), 0.0, 0.4)
    mix(out, metal(pitch * 1.013, 0.8, 0.18), 0.105, 0.28)
    return mix(out, click(rng, 4600.0, 0.003), 0.105, 0.25)


def wall_hit(rng, pitch):
    """The rolled-up bird bumps a wall: a soft, padded thud."""
    out = thud(rng, pitch, pitch * 0.45, 0.3, drop=0.035, body=0.8)
    pad = shaped(bandpass(noise(rng, 0.06), 520.0, 0.8), decay_env(0.06, 0.012))
    return mix(out, pad, 0.0, 0.6)


def ouch(rng):
    """A squeaky cartoon 'ow!': the pitch jumps up and sags, the vowel moves a to u."""
    seconds = 0.42
    def pitch(t):
        return 470.0 + 430.0 * math.sin(math.pi * min(1.0, t / 0.1) * 0.5) * math.exp(-t / 0.22) \
            + 12.0 * math.sin(TAU * 7.0 * t)
    def vowel(t):
        return min(1.0, max(0.0, (t - 0.08) / 0.22))
    source = harmonic_source(pitch, seconds, top_hz=7000.0, tilt=1.0)
    voice = [0.0] * len(source)
    for a_hz, u_hz, q, gain in ((850.0, 380.0, 5.0, 1.0), (1250.0, 820.0, 7.0, 0.7),
                                (2700.0, 2400.0, 9.0, 0.25)):
        band = bandpass(source, lambda t, a=a_hz, u=u_hz: a + (u - a) * vowel(t), q)
        voice = [v + gain * b for v, b in zip(voice, band)]
    return fade(voice, 0.012, 0.09)


def spike_death_1(rng):
    """Caught on spikes: a squeaky 'ouch' and a puff of smoke."""
    out = mix([], ouch(rng), 0.0, 1.0)
    mix(out, poof(rng, 0.45), 0.3, 0.9)
    return mix(out, thud(rng, 140.0, 70.0, 0.2, body=0.5), 0.3, 0.35)


def spike_death_2(rng):
    """The prick itself, played together with the 'ouch': a thin metallic 'tsing'
    and a squeezed-toy squeal, high above the voice so the two do not mask."""
    out = mix([], click(rng, 6000.0, 0.004), 0.0, 0.35)
    mix(out, metal(2400.0, 0.5, 0.07), 0.0, 0.45)
    squeal = squeak(lambda t: 1250.0 + 700.0 * math.sin(math.pi * min(1.0, t / 0.3)) - 500.0 * t,
                    0.32, formant=2600.0)
    mix(out, squeal, 0.03, 0.8)
    return mix(out, poof(rng, 0.3, bright=4200.0), 0.28, 0.5)


def fall_death(rng):
    """Falling off: a cartoon whistle sliding down, then a soft thump far below."""
    seconds = 0.95
    def pitch(t):
        u = t / seconds
        return 1700.0 * (0.2 ** (u ** 1.3)) * (1.0 + 0.008 * math.sin(TAU * 5.5 * t))
    whistle = partial_tone(pitch, seconds, [(1.0, 1.0, 5.0), (2.0, 0.06, 2.0)])
    breath = bandpass(noise(rng, seconds), pitch, 6.0)
    whistle = mix(whistle, breath, 0.0, 0.4)
    whistle = fade(whistle, 0.05, 0.08)
    out = mix([], whistle, 0.0, 0.55)
    mix(out, thud(rng, 110.0, 45.0, 0.4, drop=0.05, body=0.7), 0.97, 1.0)
    return mix(out, poof(rng, 0.3, bright=1200.0), 0.97, 0.35)


def acorn_pickup(rng):
    """An acorn collected: a bright two-note 'pling', G6 then C7."""
    out = mix([], chime(note("G6"), 0.3, 0.09), 0.0, 0.75)
    mix(out, chime(note("C7"), 0.6, 0.17), 0.075, 1.0)
    return room(out, wet=0.25, size=0.7)


def apple_pickup(rng):
    """The power apple bursts: a juicy pop, a splash of droplets, a rising sparkle."""
    def pop_pitch(t):
        return 180.0 + 900.0 * math.exp(-t / 0.012)
    out = mix([], partial_tone(pop_pitch, 0.09, [(1.0, 1.0, 0.03), (2.0, 0.3, 0.015)]), 0.0, 0.9)
    mix(out, click(rng, 1600.0, 0.008, q=0.9), 0.0, 0.8)
    squelch = bandpass(noise(rng, 0.2), lambda t: 900.0 + 450.0 * math.sin(TAU * 22.0 * t), 2.5)
    mix(out, shaped(squelch, decay_env(0.2, 0.05, attack=0.005)), 0.01, 0.8)
    for _ in range(6):
        f0 = 700.0 + 700.0 * rng.random()
        drop = partial_tone(lambda t, f=f0: f * (1.0 + 40.0 * t), 0.05, [(1.0, 1.0, 0.012)])
        mix(out, drop, 0.03 + 0.2 * rng.random(), 0.25 + 0.2 * rng.random())
    for i, name in enumerate(("C6", "E6", "G6", "C7", "E7")):
        mix(out, glock(note(name), 0.45, 0.2), 0.12 + 0.055 * i, 0.32 + 0.04 * i)
    return room(out, wet=0.22, size=0.8)


def breakable_wall(rng):
    """A wall bursts: a sharp crack, a heavy thump, then rubble tumbling down."""
    crack = shaped(highpass(noise(rng, 0.05), 900.0), decay_env(0.05, 0.008, attack=0.0005))
    out = mix([], crack, 0.0, 1.0)
    mix(out, thud(rng, 130.0, 55.0, 0.45, drop=0.06, body=0.9), 0.0, 0.9)
    rumble = lowpass(noise(rng, 0.9), 260.0)
    mix(out, shaped(rumble, decay_env(0.9, 0.25, attack=0.02)), 0.02, 0.6)
    t = 0.03
    while t < 1.05:
        size = 1.0 - t
        chip = wood(700.0 + 1900.0 * rng.random(), 0.05, brightness=1.2)
        mix(out, chip, t, (0.15 + 0.35 * rng.random()) * size)
        if rng.random() < 0.35:
            mix(out, click(rng, 2000.0 + 2500.0 * rng.random(), 0.004), t, 0.3 * size)
        t += rng.expovariate(1.0 / (0.008 + 0.05 * t))
    return lowpass(out, 8000.0)


def crusher_closed(rng):
    """The hydraulic walls meet: a heavy metal slam and the hiss of the rams venting."""
    out = mix([], click(rng, 3000.0, 0.006, q=0.7), 0.0, 0.8)
    mix(out, thud(rng, 95.0, 38.0, 0.6, drop=0.05, body=0.8), 0.0, 1.0)
    mix(out, metal(170.0, 0.9, 0.22), 0.0, 0.45)
    mix(out, metal(613.0, 0.5, 0.1), 0.0, 0.15)
    hiss = bandpass(noise(rng, 1.05), lambda t: 3000.0 + 2500.0 * math.exp(-t / 0.3), q=0.8)
    hiss = shaped(lowpass(hiss, 9000.0), decay_env(1.05, 0.32, attack=0.04))
    return mix(out, fade(hiss, 0.0, 0.15), 0.07, 0.45)


def button_pressed(rng):
    """A push button goes down: a crisp click, then the clunk of the mechanism."""
    out = mix([], click(rng, 4200.0, 0.004), 0.0, 0.5)
    mix(out, partial_tone(3150.0, 0.05, [(1.0, 1.0, 0.008), (1.58, 0.4, 0.005)]), 0.0, 0.35)
    mix(out, metal(410.0, 0.25, 0.035), 0.065, 0.7)
    mix(out, wood(300.0, 0.12), 0.065, 0.6)
    mix(out, thud(rng, 160.0, 90.0, 0.12, drop=0.02, body=0.5), 0.065, 0.6)
    return punch(out, 2.0)


def camera_swoosh(rng, seconds, f_high):
    """The camera swings round a corner of the tower: a soft airy whoosh."""
    air = whoosh(rng, seconds, 320.0, f_high, peak_at=0.4, q=0.7)
    return lowpass(air, 6000.0)


def applause(rng):
    """A small crowd clapping for about two seconds, made clap by clap."""
    out = [0.0] * samples(2.3)
    for _ in range(28):
        hands = 800.0 + 1500.0 * rng.random()  # each person's hands have their own pitch
        q = 1.2 + 1.2 * rng.random()
        loud = 0.45 + 0.55 * rng.random()
        period = 0.19 + 0.09 * rng.random()
        t, stop = 0.12 * rng.random(), 1.35 + 0.75 * rng.random()
        while t < stop:
            taper = min(1.0, (stop - t) / 0.5) * min(1.0, 0.3 + t / 0.2)
            burst = shaped(noise(rng, 0.04), decay_env(0.04, 0.004 + 0.004 * rng.random(),
                                                       attack=0.0005))
            mix(out, bandpass(burst, hands * (0.9 + 0.2 * rng.random()), q), t, loud * taper)
            t += period * (0.88 + 0.24 * rng.random())
    return room(lowpass(out, 9000.0), wet=0.6, size=1.1)


def level_completed(rng):
    """The level is won: a short 'ta-da-da-daa' fanfare in C major."""
    out = []
    line = (("G4", 0.0, 0.1), ("C5", 0.12, 0.1), ("E5", 0.24, 0.1), ("G5", 0.36, 0.24),
            ("E5", 0.63, 0.1), ("G5", 0.75, 0.95))
    for name, at, length in line:
        mix(out, brass(rng, note(name), length), at, 0.55)
        mix(out, marimba(note(name), length, ring=0.3), at, 0.35)
    for name in ("C4", "E4", "G4"):
        mix(out, brass(rng, note(name), 0.95), 0.75, 0.28)
    mix(out, thud(rng, 120.0, 50.0, 0.3, body=0.2), 0.75, 0.5)
    for i, name in enumerate(("C6", "E6", "G6", "C7")):
        mix(out, glock(note(name), 0.8, 0.4), 0.75 + 0.06 * i, 0.22)
    shimmer = shaped(highpass(noise(rng, 1.1), 7000.0), decay_env(1.1, 0.35, attack=0.02))
    mix(out, shimmer, 0.75, 0.12)
    return room(fade(out, 0.0, 0.12), wet=0.35, size=1.0)


# ---------------------------------------------------------------------------
# Music: a light cartoon tune in C major, 150 beats per minute, twelve bars.

BPM = 150
BEAT = RATE * 60 // BPM  # 17640 samples: a whole number, so the loop length is exact
BARS = 12

CHORDS = ["C", "Am", "F", "G", "C", "Am", "Dm G", "C", "F", "C", "Dm", "G"]
CHORD_NOTES = {"C": ("C", "E", "G"), "Am": ("A", "C", "E"), "F": ("F", "A", "C"),
               "G": ("G", "B", "D"), "Dm": ("D", "F", "A")}
_ARP = [(0, 1, "C5"), (1, 0.5, "E5"), (1.5, 0.5, "G5"), (2, 1, "C6"), (3, 1, "G5")]
# (beat within the bar, length in beats, note), bar by bar
MELODY = [
    _ARP,
    [(0, 1.5, "A5"), (1.5, 0.5, "G5"), (2, 1, "E5"), (3, 1, "C5")],
    [(0, 0.5, "F5"), (0.5, 0.5, "A5"), (1, 1, "C6"), (2, 0.5, "A5"), (2.5, 0.5, "F5"),
     (3, 1, "A5")],
    [(0, 1.5, "G5"), (1.5, 0.5, "F5"), (2, 0.5, "E5"), (2.5, 0.5, "D5"), (3, 1, "B4")],
    _ARP,
    [(0, 1, "A5"), (1, 0.5, "C6"), (1.5, 0.5, "B5"), (2, 1, "A5"), (3, 1, "E5")],
    [(0, 1, "F5"), (1, 1, "A5"), (2, 0.5, "G5"), (2.5, 0.5, "F5"), (3, 1, "D5")],
    [(0, 1, "C5"), (1, 1, "E5"), (2, 2, "C5")],
    [(0, 0.5, "A5"), (0.5, 0.5, "A5"), (1, 1, "C6"), (2, 1, "A5"), (3, 1, "F5")],
    [(0, 0.5, "G5"), (0.5, 0.5, "G5"), (1, 1, "E5"), (2, 1, "G5"), (3, 1, "C6")],
    [(0, 1.5, "D6"), (1.5, 0.5, "C6"), (2, 1, "A5"), (3, 1, "F5")],
    [(0, 1, "G5"), (1, 0.5, "D5"), (1.5, 0.5, "G5"), (2, 1, "B5")],
]


def _chord_at(bar, beat):
    names = CHORDS[bar].split()
    return names[min(len(names) - 1, int(beat * len(names) / 4))]


def _bass_pitch(letter):
    """Keeps the bass between E2 and D#3, where phone speakers still carry its overtones."""
    f = note(letter + "2")
    return f * 2.0 if f < note("E2") else f


def _bass_tone(freq, length):
    tone = partial_tone(freq, length + 0.05, [(1.0, 1.0, 0.45), (2.0, 0.55, 0.22),
                                              (3.0, 0.3, 0.12), (4.0, 0.12, 0.08)], attack=0.006)
    return gate(lowpass(tone, 1400.0), length, 0.04)


def _stab(names, length):
    out = []
    for name in names:
        tone = partial_tone(note(name + "4"), length + 0.04,
                            [(1.0, 1.0, 0.2), (2.0, 0.25, 0.08), (3.0, 0.08, 0.05)], attack=0.004)
        mix(out, tone)
    return gate(out, length, 0.04)


class MusicBuses:
    """One circular mono buffer per instrument; panned and summed at the end."""

    def __init__(self, length):
        self.length = length
        self.buses = {}

    def add(self, bus, src, beat, gain=1.0):
        if bus not in self.buses:
            self.buses[bus] = [0.0] * self.length
        mix_wrapped(self.buses[bus], src, int(round(beat * BEAT)), gain)


def _melody(buses):
    for bar, notes in enumerate(MELODY):
        for beat, length, name in notes:
            seconds = length * 60.0 / BPM
            buses.add("melody", marimba(note(name), seconds * 0.9), bar * 4 + beat, 0.8)
            if bar >= 8:  # the last phrase gets a glockenspiel an octave up
                buses.add("glock", glock(note(name) * 2.0, 0.5, 0.18), bar * 4 + beat, 0.22)


def _accompaniment(buses):
    beat_s = 60.0 / BPM
    for bar in range(BARS):
        for beat in (0, 2):
            chord = CHORD_NOTES[_chord_at(bar, beat)]
            fifth = chord[2]
            buses.add("bass", _bass_tone(_bass_pitch(chord[0]), beat_s * 0.85), bar * 4 + beat)
            buses.add("bass", _bass_tone(_bass_pitch(fifth), beat_s * 0.4),
                      bar * 4 + beat + 1.5, 0.45)
        for beat in (1, 3):
            buses.add("chords", _stab(CHORD_NOTES[_chord_at(bar, beat)], beat_s * 0.35),
                      bar * 4 + beat, 0.35)


def _drums(rng, buses):
    kick = thud(rng, 125.0, 48.0, 0.25, drop=0.03, body=0.15)
    snap = mix(shaped(bandpass(noise(rng, 0.1), 2100.0, 0.8), decay_env(0.1, 0.035)),
               partial_tone(210.0, 0.08, [(1.0, 1.0, 0.025)]), 0.0, 0.6)
    shakers = [shaped(highpass(noise(rng, 0.06), 5500.0), decay_env(0.06, 0.014, attack=0.003))
               for _ in range(4)]
    for bar in range(BARS):
        for beat in (0, 2):
            buses.add("kick", kick, bar * 4 + beat, 0.9)
        for beat in (1, 3):
            buses.add("snap", snap, bar * 4 + beat, 0.3)
        for eighth in range(8):
            hit = shakers[rng.randrange(len(shakers))]
            buses.add("shaker", hit, bar * 4 + eighth * 0.5, 0.2 if eighth % 2 else 0.12)


def _echo(x, delay, feedback=0.35):
    """A circular feedback delay: repeats that run past the end come back at the start."""
    def run(y):
        out = [0.0] * len(y)
        for i in range(delay, len(y)):
            out[i] = y[i - delay] + feedback * out[i - delay]
        return out
    return circular(run, x)


PANS = {"melody": -0.15, "echo": 0.6, "glock": 0.35, "chords": 0.3, "bass": 0.0,
        "kick": 0.0, "snap": 0.1, "shaker": -0.4}


def music_loop(rng):
    """The tune as a seamless stereo loop of exactly twelve bars (19.2 s)."""
    buses = MusicBuses(BARS * 4 * BEAT)
    _melody(buses)
    _accompaniment(buses)
    _drums(rng, buses)
    melody = buses.buses["melody"]
    buses.buses["echo"] = scaled(circular(lambda x: one_pole_lowpass(x, 3000.0),
                                          _echo(melody, BEAT * 3 // 4)), 0.3)
    left, right = [0.0] * buses.length, [0.0] * buses.length
    for name, signal in buses.buses.items():
        angle = (PANS[name] + 1.0) * math.pi / 4.0
        gl, gr = math.cos(angle), math.sin(angle)
        for i, v in enumerate(signal):
            left[i] += v * gl
            right[i] += v * gr
    return left, right


# ---------------------------------------------------------------------------
# Finishing: every effect gets the same treatment so that levels match.

def finish_effect(x):
    """DC removed, the air above 14 kHz softened, the silent tail cut, the ends
    faded, and the level set to the shared effect loudness."""
    x = one_pole_lowpass(dc_block(x), 14000.0)
    floor = peak(x) * db_to_gain(TAIL_FLOOR_DB)
    end = max(i for i, v in enumerate(x) if abs(v) > floor)
    x = fade(x[:end + samples(0.005)], 0.001, 0.01)
    return scaled(x, effect_gain(x))


def effect_gain(x):
    """The gain that brings an effect to the shared loudness, its peak kept under the
    ceiling."""
    return min(db_to_gain(EFFECT_LOUD_DB) / _loudest_window(x), db_to_gain(EFFECT_PEAK_DB) / peak(x))


def _quietest_zero(x, window):
    """Index of the sample nearest zero inside the quietest stretch of a loop."""
    n = len(x)
    energy = [v * v for v in x]
    run = sum(energy[:window])
    best, best_at = run, 0
    for i in range(1, n):
        run += energy[(i + window - 1) % n] - energy[i - 1]
        if run < best:
            best, best_at = run, i
    return min(range(best_at, best_at + window), key=lambda i: abs(x[i % n])) % n


def finish_loop(x):
    """Like an effect, but circular: no fades and no cut; instead the loop is turned
    to start in its quietest place, on the sample nearest zero."""
    x = circular(lambda y: one_pole_lowpass(dc_block(y), 14000.0), x)
    at = _quietest_zero(x, samples(0.005))
    x = x[at:] + x[:at]
    return scaled(x, effect_gain(x))


def finish_music(channels):
    """The music keeps bar one at sample zero; it is only filtered and set quieter
    than the effects so that they stay on top of it."""
    out = [circular(lambda y: one_pole_lowpass(dc_block(y), 14000.0), c) for c in channels]
    top = max(peak(c) for c in out)
    return [scaled(c, db_to_gain(MUSIC_PEAK_DB) / top) for c in out]


# ---------------------------------------------------------------------------
# The catalogue: file name, what it is for, and how to make it.

class Sound:
    def __init__(self, name, purpose, make, finish=finish_effect):
        self.name = name
        self.purpose = purpose
        self.make = make
        self.finish = finish

    def render(self):
        """Channels of finished samples. The generator is seeded from the name
        (crc32, not hash(), which changes from run to run)."""
        rng = random.Random(zlib.crc32(self.name.encode("utf-8")))
        made = self.make(rng)
        if self.finish is finish_music:
            return finish_music(made)
        return [self.finish(made)]


def _variants(name, purpose, make, params):
    return [Sound("%s_%d" % (name, i + 1), purpose, lambda rng, p=p: make(rng, *p))
            for i, p in enumerate(params)]


def catalogue():
    return (
        _variants("fling", "The bird is flung: catapult twang and whoosh (climber `flingEffect`).",
                  fling, [(250.0, 2300.0), (295.0, 2800.0)])
        + [Sound("bending", "Rubber stretching while aiming, a seamless loop at neutral pitch; "
                 "the game raises its pitch with the aim (climber `bendingSound`).",
                 bending, finish_loop)]
        + _variants("wall_poke", "The beak pecks into a wooden face (climber `wallPoke`).",
                    wall_poke, [(820.0,), (910.0,), (1010.0,)])
        + _variants("metal_clonk", "The beak bounces off a metal wall (climber `metalClonk`).",
                    metal_clonk, [(540.0,), (610.0,)])
        + _variants("wall_hit", "The flying bird bumps into a wall (climber `wallHit`).",
                    wall_hit, [(150.0,), (132.0,), (170.0,)])
        + [Sound("spike_death_1", "Squeaky 'ouch' and a puff of smoke (climber `spikeDeath`).",
                 spike_death_1),
           Sound("spike_death_2", "Metallic prick and toy squeal, played together with "
                 "spike_death_1 (climber `spikeDeath2`).", spike_death_2),
           Sound("fall_death", "Falling whistle and soft thump (climber `fallDeath`).",
                 fall_death),
           Sound("acorn_pickup", "Two-note pling, G6 to C7 (acorn `pickupSFX`).", acorn_pickup),
           Sound("apple_pickup", "Juicy pop with a rising sparkle (power apple `pickUpSound`).",
                 apple_pickup),
           Sound("breakable_wall", "Crack and tumbling rubble (destructible wall "
                 "`breakableSfx`).", breakable_wall),
           Sound("crusher_closed", "Hydraulic slam with a venting hiss (hydraulic wall "
                 "`closedSfx`).", crusher_closed),
           Sound("button_pressed", "Click-clunk of a poke button (`buttonPressed`).",
                 button_pressed)]
        + _variants("camera_swoosh", "Airy whoosh as the camera turns a corner of the tower "
                    "(camera rig `swoshfx`).", camera_swoosh, [(0.55, 1900.0), (0.62, 1600.0)])
        + [Sound("applause", "A small crowd clapping at the goal (goal `applause`).", applause),
           Sound("level_completed", "Short fanfare in C major (goal `levelCompleted`).",
                 level_completed),
           Sound("music_loop", "Cheerful stereo music, twelve bars in C major at 150 bpm, "
                 "seamless when looped (settings screen `musicSource`).", music_loop,
                 finish_music)]
    )


# ---------------------------------------------------------------------------
# WAV files

def wav_bytes(channels):
    """16-bit little-endian PCM at 44.1 kHz, channels interleaved."""
    frames = array.array("h", [0]) * (len(channels[0]) * len(channels))
    width = len(channels)
    for c, signal in enumerate(channels):
        for i, v in enumerate(signal):
            frames[i * width + c] = max(-32768, min(32767, int(math.floor(v * 32767.0 + 0.5))))
    if sys.byteorder == "big":
        frames.byteswap()
    buf = io.BytesIO()
    with wave.open(buf, "wb") as w:
        w.setnchannels(width)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames.tobytes())
    return buf.getvalue()


# The music and the long sounds ship as Ogg Vorbis: a tenth of the bytes, and nothing a
# phone speaker can tell apart. Short effects stay WAV (decoding costs more than they save).
OGG_SOUNDS = ("applause", "level_completed", "music_loop")
OGG_QUALITY = "4"


def file_name(name):
    return name + (".ogg" if name in OGG_SOUNDS else ".wav")


def ogg_bytes(wav):
    """The WAV bytes encoded by sox as Ogg Vorbis. Repeatable mode (-R) fixes the
    stream's serial number, so the same samples give the same bytes every run."""
    done = subprocess.run(["sox", "-R", "-t", "wav", "-", "-t", "ogg", "-C", OGG_QUALITY, "-"],
                          input=wav, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=False)
    if done.returncode != 0:
        raise RuntimeError("sox could not encode Ogg Vorbis (scripts/setup installs it): "
                           + done.stderr.decode("utf-8", "replace"))
    return done.stdout


def packaged(name, wav):
    """The bytes of a sound as it ships."""
    return ogg_bytes(wav) if name in OGG_SOUNDS else wav


def decoded_wav(path):
    """A shipped file as WAV bytes (sox decodes the Ogg ones)."""
    if not path.endswith(".ogg"):
        with open(path, "rb") as f:
            return f.read()
    done = subprocess.run(["sox", "-t", "ogg", path, "-t", "wav", "-b", "16", "-"],
                          stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    return done.stdout


def read_wav(path):
    """Channels of a 16-bit WAV file (or a shipped Ogg one) as floats, and its sample rate."""
    with wave.open(io.BytesIO(decoded_wav(path)), "rb") as w:
        width, rate = w.getnchannels(), w.getframerate()
        if w.getsampwidth() != 2:
            raise ValueError(path + " is not 16-bit PCM")
        frames = array.array("h")
        frames.frombytes(w.readframes(w.getnframes()))
    if sys.byteorder == "big":
        frames.byteswap()
    return [[v / 32768.0 for v in frames[c::width]] for c in range(width)], rate


def _loudest_window(x, seconds=0.05):
    """RMS of the loudest 50 ms: closer to what the ear calls loud than the RMS of
    a whole file that is mostly decay."""
    w, hop = samples(seconds), samples(0.01)
    squares = [v * v for v in x]
    best = max((sum(squares[i:i + w]) for i in range(0, max(1, len(x) - w), hop)), default=0.0)
    return math.sqrt(best / w)


def _db(v):
    return 20.0 * math.log10(max(v, 1e-9))


def measure(channels):
    """The figures that say a sound is finished properly: duration; peak, RMS and
    loudest-50-ms RMS in dBFS; the first and last samples and the jump from the
    last back to the first (fractions of full scale); and, to judge that jump, the
    step between neighbouring samples that only one in a thousand exceeds."""
    every = [v for c in channels for v in c]
    steps = sorted(abs(c[i + 1] - c[i]) for c in channels for i in range(len(c) - 1))
    return {
        "seconds": len(channels[0]) / RATE,
        "channels": len(channels),
        "peak_db": _db(peak(every)),
        "rms_db": _db(math.sqrt(sum(v * v for v in every) / len(every))),
        "loud_db": _db(max(_loudest_window(c) for c in channels)),
        "first": max(abs(c[0]) for c in channels),
        "last": max(abs(c[-1]) for c in channels),
        "seam": max(abs(c[0] - c[-1]) for c in channels),
        "step": steps[int(len(steps) * 0.999)],
    }


# ---------------------------------------------------------------------------
# Command line

def _render_one(sound_name):
    sound = next(s for s in catalogue() if s.name == sound_name)
    return sound_name, wav_bytes(sound.render())


def _package_one(item):
    name, wav = item
    return name, packaged(name, wav)


def package_all(rendered, jobs):
    """The shipped bytes of rendered sounds, by name."""
    if jobs <= 1:
        return dict(map(_package_one, rendered.items()))
    with Pool(jobs) as pool:
        return dict(pool.map(_package_one, rendered.items()))


def render_all(names, jobs):
    """File bytes by sound name; sounds render in parallel, which does not change
    a single byte since each has its own generator."""
    if jobs <= 1:
        return dict(_render_one(n) for n in names)
    with Pool(jobs) as pool:
        return dict(pool.map(_render_one, names))


def readme(sounds, files):
    lines = [
        "# Sounds",
        "",
        "Every sound effect and the music of Towerbird, synthesised by",
        "`tools/sfxsynth/sfxsynth.py` (Python 3, standard library, and sox for the Ogg files). Do not edit these",
        "files by hand: change the synthesiser and remake them all with",
        "",
        "    tools/sfxsynth/make-sounds",
        "",
        "which also rewrites this page. `tools/sfxsynth/make-sounds --check` tells whether the",
        "committed files still match the synthesiser; `--report` measures them (duration, peak,",
        "RMS, first and last samples); `--only NAME...` remakes a few while tuning them. The",
        "synthesiser's own checks run with `python3 -m unittest discover -s tools/sfxsynth`.",
        "",
        "All sounds are 44 100 Hz: short effects 16-bit PCM WAV, the music and the long sounds",
        "(%s) Ogg Vorbis, which the game decodes with libvorbisfile. Effects are mono (so" % ", ".join(OGG_SOUNDS),
        "the engine can place them in 3D) and share one loudness (%d dBFS over their loudest"
        % EFFECT_LOUD_DB,
        "50 ms) with peaks at most %d dBFS; the music is stereo with peaks at %d dBFS so that"
        % (EFFECT_PEAK_DB, MUSIC_PEAK_DB),
        "the effects sit on top of it. Sounds that repeat often come in numbered variations for a",
        "`SoundEffect` to choose between. Everything musical is in C major.",
        "",
        "Two files are loops and start and end without a fade: `bending.wav` (0.8 s; the",
        "climber's own source repeats it while the player aims, and its pitch follows the",
        "aim) and `music_loop.ogg` (exactly twelve bars, bar one at sample zero). Loop them",
        "on their audio source; every other file is a one-shot that fades in and out.",
        "",
        "| File | Length | Size | What it is, and who plays it |",
        "|---|---|---|---|",
    ]
    for s in sounds:
        m = files[s.name]
        lines.append("| %s | %.2f s%s | %d KB | %s |" % (
            file_name(s.name), m["seconds"], ", stereo" if m["channels"] == 2 else "",
            (m["bytes"] + 512) // 1024, s.purpose))
    lines.append("")
    return "\n".join(lines)


def default_out():
    here = os.path.dirname(os.path.abspath(__file__))
    return os.path.normpath(os.path.join(here, "..", "..", "assets", "Sounds"))


def sound_files(out, shipped):
    return {os.path.join(out, file_name(name)): data for name, data in shipped.items()}


def check_files(out, shipped):
    stale = committed.stale(sound_files(out, shipped))
    for path in stale:
        print("differs from a fresh render: %s" % os.path.basename(path))
    return not stale


def report(out, sounds):
    print("%-22s %7s %2s %7s %7s %7s %6s %6s %6s %6s %8s" % (
        "file", "seconds", "ch", "peak dB", "rms dB", "loud dB", "first", "last", "seam",
        "step", "bytes"))
    total = 0
    for s in sounds:
        path = os.path.join(out, file_name(s.name))
        m = measure(read_wav(path)[0])
        size = os.path.getsize(path)
        total += size
        print("%-22s %7.3f %2d %7.2f %7.2f %7.2f %6.4f %6.4f %6.4f %6.4f %8d" % (
            file_name(s.name), m["seconds"], m["channels"], m["peak_db"], m["rms_db"],
            m["loud_db"], m["first"], m["last"], m["seam"], m["step"], size))
    print("total bytes: %d" % total)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=default_out(), help="folder for the WAV files")
    parser.add_argument("--only", nargs="+", metavar="NAME", help="sounds to make (no .wav)")
    parser.add_argument("--check", action="store_true",
                        help="compare fresh renders with the files instead of writing")
    parser.add_argument("--report", action="store_true", help="measure the existing files")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 1)
    args = parser.parse_args(argv)

    sounds = catalogue()
    known = [s.name for s in sounds]
    names = args.only or known
    unknown = [n for n in names if n not in known]
    if unknown:
        parser.error("unknown sound(s): %s; known: %s" % (", ".join(unknown), ", ".join(known)))
    if args.report:
        report(args.out, sounds)
        return 0
    shipped = package_all(render_all(names, args.jobs), args.jobs)
    if args.check:
        return 0 if check_files(args.out, shipped) else 1
    committed.write(sound_files(args.out, shipped))
    for name in names:  # a sound that changed format leaves no file of the old one behind
        other = os.path.join(args.out, name + (".wav" if name in OGG_SOUNDS else ".ogg"))
        if os.path.exists(other):
            os.remove(other)
    if not args.only:
        measured = {}
        for s in sounds:
            path = os.path.join(args.out, file_name(s.name))
            measured[s.name] = dict(measure(read_wav(path)[0]), bytes=os.path.getsize(path))
        with open(os.path.join(args.out, "README.md"), "w", encoding="utf-8") as f:
            f.write(readme(sounds, measured))
    print("wrote %d sound(s) to %s" % (len(shipped), os.path.relpath(args.out)))
    return 0


if __name__ == "__main__":
    sys.exit(main())
