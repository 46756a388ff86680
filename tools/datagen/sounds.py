"""The sound effects: short, distinct, normalised to -1 dBFS, 16-bit mono at 44.1 kHz."""
import os

import numpy as np

from .common import DATA
from .synth import (RATE, bandpass, expdecay, fade_edges, highpass, lowpass, noise, normalise, note_freq,
                    oscillator, times, write_wav, envelope)


def cat(*parts):
    return np.concatenate(parts)


def silence(duration):
    return np.zeros(int(round(duration * RATE)))


def alarm():
    """A klaxon blast; the game sounds it three times when the coolant starts."""
    d = 0.46
    t = times(d)
    f = 290 + 130 * np.clip(t / 0.12, 0, 1)
    tone = 0.6 * oscillator(f, d, "saw", max_harmonics=30) + 0.4 * oscillator(f * 1.5, d, "square",
                                                                             max_harmonics=20)
    tone *= 0.75 + 0.25 * np.sin(2 * np.pi * 28 * t)
    tone = bandpass(tone, 250, 2500)
    return cat(fade_edges(tone * envelope(d, 0.01, 0.3, 0.9, 0.06), 0.004, 0.04), silence(0.1))


def bonus():
    notes = [84, 88, 91, 96]
    out = []
    for i, n in enumerate(notes):
        d = 0.07 if i < 3 else 0.3
        tone = oscillator(note_freq(n), d, "square", max_harmonics=12) * 0.5 + \
            oscillator(note_freq(n) * 2.0, d, "sine") * 0.5
        out.append(tone * expdecay(d, 6 if i == 3 else 14))
    return fade_edges(cat(*out), 0.002, 0.05)


def chip():
    """A refused move: a dull double buzz."""
    a = oscillator(110, 0.07, "square", max_harmonics=25) * expdecay(0.07, 20)
    b = oscillator(82, 0.09, "square", max_harmonics=25) * expdecay(0.09, 18)
    click = highpass(noise(0.01, 3), 2) * 0.5
    return fade_edges(lowpass(cat(click + a[:len(click)] * 0, a, silence(0.02), b), 1800), 0.001, 0.02)


def danger():
    """A sharp warning beep with a gap after it, so that two in a row stay two."""
    d = 0.12
    tone = oscillator(1320, d, "square", max_harmonics=8) * envelope(d, 0.003, 0.2, 0.9, 0.02)
    return cat(fade_edges(tone, 0.002, 0.01), silence(0.08))


def exit_sound():
    """Power-down: a falling sweep into a thud."""
    d = 0.6
    t = times(d)
    f = 620 * np.exp(-t * 4.2) + 40
    tone = oscillator(f, d, "saw", brightness=np.clip(1 - t / d, 0.05, 1), max_harmonics=30)
    late = np.clip(t - 0.35, 0, None)
    thump = oscillator(55, d, "sine") * np.exp(-late * 8) * np.clip(late / 0.006, 0, 1)
    return fade_edges(tone * expdecay(d, 3.5, 0.005) + 0.7 * thump, 0.002, 0.06)


def help_sound():
    """A rising two-note question."""
    out = []
    for n, d in [(69, 0.12), (76, 0.26)]:
        t = times(d)
        f = note_freq(n) * (1 + 0.01 * np.sin(2 * np.pi * 6 * t))
        tone = oscillator(f, d, "triangle") + 0.25 * oscillator(f * 2, d, "sine")
        out.append(tone * envelope(d, 0.005, 0.08, 0.6, 0.05))
    return fade_edges(cat(*out), 0.002, 0.04)


def penalty_sound():
    """A sagging wah-wah: points lost."""
    out = []
    for i, n in enumerate([55, 52, 48]):
        d = 0.14 if i < 2 else 0.3
        t = times(d)
        bright = 0.2 + 0.6 * np.sin(np.pi * np.clip(t / d, 0, 1))
        f = note_freq(n) * (1 - 0.03 * t / d)
        out.append(oscillator(f, d, "saw", brightness=bright, max_harmonics=30) * envelope(d, 0.01, 0.1, 0.8, 0.04))
    return fade_edges(cat(*out), 0.002, 0.05)


def play_sound():
    """Off we go: a bright rising triad over a whoosh."""
    out = []
    for n, d in [(67, 0.07), (72, 0.07), (79, 0.24)]:
        tone = oscillator(note_freq(n), d, "pulse", max_harmonics=16) * envelope(d, 0.003, 0.1, 0.7, 0.03)
        out.append(tone)
    tones = cat(*out)
    whoosh = bandpass(noise(len(tones) / RATE, 11), 800, 5000) * np.linspace(0, 1, len(tones)) ** 2 * 0.5
    return fade_edges(tones + whoosh, 0.002, 0.05)


def laser_replace():
    """A piece blasted away and replaced: a falling zap."""
    d = 0.26
    t = times(d)
    f = 2200 * np.exp(-t * 9) + 180
    mod = np.sin(2 * np.pi * 70 * t) * 0.3
    tone = oscillator(f * (1 + 0.1 * mod), d, "square", max_harmonics=10)
    return fade_edges(tone * expdecay(d, 7, 0.002), 0.001, 0.03)


def settings_sound():
    """Two mechanical clicks: a switch thrown."""
    def click(seed):
        n = highpass(noise(0.02, seed), 1) * expdecay(0.02, 200)
        body = oscillator(900, 0.04, "sine") * expdecay(0.04, 90)
        return cat(n, np.zeros(len(body) - len(n))) + body
    return fade_edges(cat(click(21), silence(0.07), click(22) * 0.8, silence(0.03)), 0.0005, 0.01)


def short_laser():
    """Every front cooled to 0: a short rising sparkle."""
    d = 0.2
    t = times(d)
    f = 500 * np.exp(t * 7.5)
    tone = oscillator(f, d, "triangle") + 0.3 * oscillator(f * 2.01, d, "sine")
    return fade_edges(tone * envelope(d, 0.005, 0.08, 0.7, 0.05), 0.001, 0.03)


def siren():
    """A level lost: a siren wailing up and down twice."""
    d = 1.5
    t = times(d)
    f = 620 + 260 * (0.5 - 0.5 * np.cos(2 * np.pi * t / 0.75))
    tone = oscillator(f, d, "saw", max_harmonics=20) * 0.6 + oscillator(f * 0.5, d, "square",
                                                                        max_harmonics=20) * 0.4
    tone = bandpass(tone, 300, 3000)
    return fade_edges(tone * envelope(d, 0.05, 0.5, 0.9, 0.2), 0.01, 0.2)


SOUNDS = {
    "alarm": alarm, "bonus": bonus, "chip": chip, "danger": danger, "exit": exit_sound, "help": help_sound,
    "penalty": penalty_sound, "play": play_sound, "possiblelazer": laser_replace, "settings": settings_sound,
    "shortlaser": short_laser, "siren": siren,
}


def make():
    for name, maker in SOUNDS.items():
        write_wav(os.path.join(DATA, "sounds", f"{name}.wav"), normalise(maker()))
