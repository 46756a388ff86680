"""A small additive synthesiser for the sound effects and the music: band-limited oscillators whose
brightness can change over a note, noise, envelopes and WAV output."""
import os
import wave

import numpy as np

RATE = 44100
NYQUIST_SAFE = 16000.0


def times(duration):
    return np.arange(int(round(duration * RATE))) / RATE


def phase_of(freq, duration):
    """Phase (in cycles) of a tone whose frequency may change: freq is a number or an array per sample."""
    n = int(round(duration * RATE))
    f = np.broadcast_to(np.asarray(freq, dtype=np.float64), (n,))
    return np.cumsum(f) / RATE, f


def oscillator(freq, duration, shape="saw", brightness=None, max_harmonics=48):
    """Band-limited wave. brightness (per sample, 0..1) rolls the upper harmonics off, like a filter
    closing; None keeps every harmonic below the safe limit."""
    phase, f = phase_of(freq, duration)
    out = np.zeros_like(phase)
    top = float(np.max(f))
    count = int(min(max_harmonics, max(1, NYQUIST_SAFE // max(top, 1.0))))
    for k in range(1, count + 1):
        if shape == "square" and k % 2 == 0:
            continue
        if shape == "sine" and k > 1:
            break
        if shape == "triangle":
            if k % 2 == 0:
                continue
            weight = (1.0 / (k * k)) * (1 if (k // 2) % 2 == 0 else -1)
        elif shape == "pulse":
            weight = np.sin(np.pi * k * 0.25) / k
        else:
            weight = 1.0 / k
        partial = weight * np.sin(2 * np.pi * k * phase)
        if brightness is not None:
            partial *= np.exp(-(k - 1) / (0.3 + 24.0 * np.asarray(brightness)))
        partial[k * f > NYQUIST_SAFE] = 0.0
        out += partial
    return out


def noise(duration, seed):
    return np.random.default_rng(seed).uniform(-1.0, 1.0, int(round(duration * RATE)))


def highpass(x, strength=1):
    """A crude high-pass: repeated first differences."""
    for _ in range(strength):
        x = np.diff(x, prepend=x[:1])
    return x


def lowpass(x, cutoff):
    """Zero-phase low-pass in the frequency domain (for whole buffers)."""
    n = len(x)
    spectrum = np.fft.rfft(x)
    freqs = np.fft.rfftfreq(n, 1.0 / RATE)
    spectrum *= 1.0 / (1.0 + (freqs / cutoff) ** 4)
    return np.fft.irfft(spectrum, n)


def bandpass(x, low, high):
    n = len(x)
    spectrum = np.fft.rfft(x)
    freqs = np.fft.rfftfreq(n, 1.0 / RATE)
    spectrum *= (1.0 / (1.0 + (freqs / high) ** 4)) * (1.0 / (1.0 + (low / np.maximum(freqs, 1e-3)) ** 4))
    return np.fft.irfft(spectrum, n)


def envelope(duration, attack=0.005, decay=0.1, sustain=0.7, release=0.05, hold=None):
    t = times(duration)
    hold = duration - release if hold is None else hold
    env = np.where(t < attack, t / max(attack, 1e-6),
                   sustain + (1 - sustain) * np.exp(-(t - attack) / max(decay, 1e-6)))
    rel = t > hold
    env[rel] *= np.clip(1 - (t[rel] - hold) / max(release, 1e-6), 0, 1)
    return env


def expdecay(duration, rate, attack=0.002):
    t = times(duration)
    return np.minimum(1.0, t / attack) * np.exp(-t * rate)


def fade_edges(x, fade_in=0.002, fade_out=0.01):
    n_in = max(1, int(fade_in * RATE))
    n_out = max(1, int(fade_out * RATE))
    x = x.copy()
    x[:n_in] *= np.linspace(0, 1, n_in)
    x[-n_out:] *= np.linspace(1, 0, n_out)
    return x


def normalise(x, peak_db=-1.0):
    peak = np.max(np.abs(x))
    if peak == 0:
        return x
    return x * (10 ** (peak_db / 20.0) / peak)


def write_wav(path, samples, channels=1):
    """16-bit PCM at 44.1 kHz. samples: mono array, or (n, 2) for stereo; values in -1..1."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    data = np.clip(np.rint(np.asarray(samples) * 32767.0), -32767, 32767).astype("<i2")
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(data.tobytes())


def note_freq(midi):
    return 440.0 * 2 ** ((midi - 69) / 12.0)
