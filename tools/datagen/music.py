"""Eight music tracks, synthesised: drums, bass, pads, an arpeggio and a lead melody, each in its own key,
tempo, mode and voices, mostly minor, for the mood of a puzzle against the clock. Each track is a whole
number of bars whose echoes wrap round to its start, brought to one loudness, and encoded to MP3."""
import os
import subprocess
import tempfile
import wave

import numpy as np

from .common import DATA
from .synth import (RATE, bandpass, envelope, expdecay, highpass, noise, note_freq, oscillator, times,
                    write_wav)

# Every track has the same loudness (RMS over the whole track, in dBFS), well below the sound effects,
# which peak at -1 dBFS: the effects stay clear over the music.
TRACK_RMS_DB = -18.0
# A ceiling for the peaks, which a soft limiter keeps.
TRACK_PEAK_DB = -1.0

# ---- instruments: each returns a mono buffer ----


def kick(vel):
    d = 0.38
    t = times(d)
    f = 46 + 110 * np.exp(-t * 32)
    body = oscillator(f, d, "sine") * expdecay(d, 8.5, 0.001)
    click = highpass(noise(0.006, 1), 1) * 0.3
    body[:len(click)] += click
    return body * vel


def snare(vel, seed):
    d = 0.22
    tone = oscillator(185, d, "triangle") * expdecay(d, 26)
    hiss = bandpass(noise(d, seed), 1200, 7000) * expdecay(d, 16)
    return (0.5 * tone + 0.9 * hiss) * vel


def hat(vel, seed, open_hat=False):
    d = 0.25 if open_hat else 0.05
    hiss = highpass(noise(d, seed), 2) * expdecay(d, 10 if open_hat else 70)
    return hiss * 0.26 * vel


def rim(vel, seed):
    d = 0.04
    tone = oscillator(1700, d, "sine") * expdecay(d, 120) + bandpass(noise(d, seed), 2000, 6000) * expdecay(d, 150)
    return tone * 0.5 * vel


def bass(freq, dur, vel, shape="saw"):
    d = dur + 0.05
    t = times(d)
    bright = 0.08 + 0.42 * np.exp(-t * 9)
    tone = oscillator(freq, d, shape, brightness=bright, max_harmonics=32) * 0.7
    sub = oscillator(freq / 2 if freq > 70 else freq, d, "sine") * 0.5
    return (tone + sub) * envelope(d, 0.004, 0.15, 0.75, 0.05, hold=dur) * vel


def pad(freq, dur, vel, detune):
    d = dur + 0.6
    out = np.zeros(int(round(d * RATE)))
    for cents in (-detune, 0.0, detune):
        f = freq * 2 ** (cents / 1200.0)
        out += oscillator(f, d, "saw", brightness=np.full(len(out), 0.1), max_harmonics=14)
    return out / 3 * envelope(d, 0.35, 0.6, 0.8, 0.55, hold=dur) * vel


def pluck(freq, dur, vel, shape="saw"):
    d = min(dur, 0.3) + 0.12
    t = times(d)
    bright = 0.05 + 0.5 * np.exp(-t * 22)
    return oscillator(freq, d, shape, brightness=bright, max_harmonics=24) * expdecay(d, 11, 0.002) * vel


def lead(freq, dur, vel, shape="pulse"):
    d = dur + 0.08
    t = times(d)
    vibrato = 1 + 0.006 * np.sin(2 * np.pi * 5.5 * t) * np.clip((t - 0.15) / 0.2, 0, 1)
    bright = 0.22 + 0.2 * np.exp(-t * 6)
    tone = oscillator(freq * vibrato, d, shape, brightness=bright, max_harmonics=24)
    tone += 0.3 * oscillator(freq * vibrato, d, "triangle")
    if shape in ("triangle", "sine"):  # a soft voice, like a flute: a little breath
        tone += 0.06 * bandpass(noise(d, int(freq)), 800, 5000)
    return tone * envelope(d, 0.012, 0.25, 0.7, 0.07, hold=dur) * vel


def bell(freq, dur, vel):
    d = 1.2
    t = times(d)
    tone = oscillator(freq, d, "sine") + 0.4 * np.sin(2 * np.pi * freq * 2.76 * t) * np.exp(-t * 5)
    return tone * expdecay(d, 3.2, 0.003) * vel


# ---- the arrangement ----
class Track:
    def __init__(self, bpm, bars, seed, voices=None):
        self.voices = {"bass": "saw", "arp": "saw", "lead": "pulse"}
        self.voices.update(voices or {})
        self.bpm = bpm
        self.bars = bars
        self.step = 60.0 / bpm / 4          # a sixteenth
        self.length = bars * 16 * self.step
        self.tail = 3.0
        n = int(round((self.length + self.tail) * RATE))
        self.left = np.zeros(n)
        self.right = np.zeros(n)
        self.rng = np.random.default_rng(seed)

    def add(self, buf, at, pan=0.0, gain=1.0):
        i = int(round(at * RATE))
        j = min(len(self.left), i + len(buf))
        part = buf[:j - i] * gain
        self.left[i:j] += part * np.sqrt((1 - pan) / 2)
        self.right[i:j] += part * np.sqrt((1 + pan) / 2)

    def at(self, bar, step):
        return (bar * 16 + step) * self.step

    def echo(self, buf_left, buf_right, delay_steps, feedback, mix):
        delay = int(round(delay_steps * self.step * RATE))
        out_l, out_r = np.zeros_like(buf_left), np.zeros_like(buf_right)
        src_l, src_r = buf_left, buf_right
        gain = mix
        for _ in range(5):
            # ping-pong: each repeat changes side
            shifted_l = np.zeros_like(src_l)
            shifted_r = np.zeros_like(src_r)
            shifted_l[delay:] = src_r[:-delay]
            shifted_r[delay:] = src_l[:-delay]
            out_l += shifted_l * gain
            out_r += shifted_r * gain
            src_l, src_r = shifted_l, shifted_r
            gain *= feedback
        return out_l, out_r

    def finish(self):
        n = int(round(self.length * RATE))
        left, right = self.left.copy(), self.right.copy()
        # what rings past the end wraps round onto the start: the loop has no seam
        left[:len(left) - n] += left[n:]
        right[:len(right) - n] += right[n:]
        return level(np.stack([left[:n], right[:n]], axis=1))


def rms_db(x):
    return 20 * np.log10(np.sqrt(np.mean(np.square(x))))


def level(stereo):
    """Brings a track to TRACK_RMS_DB, its peaks softly held under TRACK_PEAK_DB."""
    ceiling = 10 ** (TRACK_PEAK_DB / 20)
    for _ in range(4):
        stereo = stereo * 10 ** ((TRACK_RMS_DB - rms_db(stereo)) / 20)
        stereo = np.tanh(stereo / ceiling) * ceiling
    return stereo * 10 ** ((TRACK_RMS_DB - rms_db(stereo)) / 20)


def chord_notes(root, scale, degree, octave=0):
    notes = []
    for k in (0, 2, 4):
        d = degree + k
        notes.append(root + scale[d % 7] + 12 * (d // 7) + 12 * octave)
    return notes


def parse(pattern):
    return [i for i, ch in enumerate(pattern) if ch != "."]


def drums(track, bar, kick_p, snare_p, hat_p, open_p="", rim_p="", vel=1.0):
    for s in parse(kick_p):
        track.add(kick(0.95 * vel), track.at(bar, s), 0.0)
    for s in parse(snare_p):
        track.add(snare(0.7 * vel, bar * 16 + s), track.at(bar, s), 0.05)
    for s in parse(hat_p):
        accent = 1.0 if s % 4 == 0 else 0.65
        track.add(hat(accent * vel, 500 + bar * 16 + s), track.at(bar, s), 0.35)
    for s in parse(open_p):
        track.add(hat(0.8 * vel, 900 + bar * 16 + s, True), track.at(bar, s), 0.35)
    for s in parse(rim_p):
        track.add(rim(0.7 * vel, 1300 + bar * 16 + s), track.at(bar, s), -0.4)


def bass_line(track, bar, chord, pattern, vel=1.0):
    """pattern: 16 characters; R root, o octave, 5 fifth, 3 third, '-' holds the previous note."""
    root = chord[0] - 24
    steps = [(i, ch) for i, ch in enumerate(pattern) if ch not in ".-"]
    for idx, (s, ch) in enumerate(steps):
        length = 1
        while s + length < 16 and pattern[s + length] == "-":
            length += 1
        note = {"R": root, "o": root + 12, "5": chord[2] - 24, "3": chord[1] - 24}[ch]
        track.add(bass(note_freq(note), length * track.step * 0.9, 0.8 * vel, track.voices["bass"]),
                  track.at(bar, s), -0.05)


def arpeggio(track, bar, chord, pattern, octave=1, vel=1.0, pan=0.45):
    tones = chord + [chord[0] + 12]
    order = [0, 1, 2, 3, 2, 1]
    k = 0
    for s in parse(pattern):
        note = tones[order[k % len(order)]] + 12 * (octave - 1)
        track.add(pluck(note_freq(note), track.step * 1.5, 0.35 * vel, track.voices["arp"]), track.at(bar, s), pan)
        pan = -pan
        k += 1


def pad_chord(track, bar, chord, bars=1, vel=1.0):
    for i, n in enumerate(chord):
        track.add(pad(note_freq(n - 12), bars * 16 * track.step, 0.22 * vel, 9.0), track.at(bar, 0),
                  (-0.5, 0.0, 0.5)[i])


RHYTHMS = [
    [(0, 3), (4, 2), (6, 2), (8, 6), (14, 2)],
    [(0, 2), (2, 2), (4, 4), (10, 2), (12, 4)],
    [(0, 6), (6, 2), (8, 2), (10, 2), (12, 4)],
    [(2, 2), (4, 2), (6, 4), (12, 2), (14, 2)],
]


def make_motif(rng, scale_len=7):
    """A one-bar motif: (step, length, scale-step offset from the chord's root degree)."""
    rhythm = RHYTHMS[int(rng.integers(len(RHYTHMS)))]
    degree = int(rng.choice([0, 2, 4]))
    motif = []
    for s, length in rhythm:
        motif.append((s, length, degree))
        degree += int(rng.choice([-2, -1, 1, 1, 2, 0]))
        degree = max(-2, min(7, degree))
    return motif


def play_motif(track, bar, motif, chord_degree, root, scale, octave, vel=1.0, lead_buf=None, last_long=False):
    for i, (s, length, off) in enumerate(motif):
        d = chord_degree + off
        note = root + scale[d % 7] + 12 * (d // 7) + 12 * octave
        dur = length * track.step * 0.92
        if last_long and i == len(motif) - 1:
            dur = (16 - s) * track.step * 0.95
        buf = lead(note_freq(note), dur, 0.32 * vel, track.voices["lead"])
        i0 = int(round(track.at(bar, s) * RATE))
        j = min(len(lead_buf[0]), i0 + len(buf))
        lead_buf[0][i0:j] += buf[:j - i0] * 0.72
        lead_buf[1][i0:j] += buf[:j - i0] * 0.68


def compose(bpm, bars, seed, root, scale, progression, sections, drum_sets, bass_sets, octave=1, echo_steps=3,
            voices=None):
    track = Track(bpm, bars, seed, voices)
    n = len(track.left)
    lead_l, lead_r = np.zeros(n), np.zeros(n)
    motifs = [make_motif(track.rng) for _ in range(4)]
    for bar in range(bars):
        section = sections[bar]
        degree = progression[bar % len(progression)]
        chord = chord_notes(root, scale, degree)
        if "pad" in section:
            pad_chord(track, bar, chord, 1, 0.8 if "lead" in section else 1.0)
        if "drums" in section:
            k, s, h, o, r = drum_sets["full"]
            if bar % 8 == 7:
                k, s, h, o, r = drum_sets["fill"]
            drums(track, bar, k, s, h, o, r)
        elif "ticks" in section:
            k, s, h, o, r = drum_sets["light"]
            drums(track, bar, k, s, h, o, r, vel=0.8)
        if "bass" in section:
            bass_line(track, bar, chord, bass_sets["full"])
        elif "bass-light" in section:
            bass_line(track, bar, chord, bass_sets["light"])
        if "arp" in section:
            arpeggio(track, bar, chord, "x.xxx.xxx.xxx.xx" if bar % 2 else "x.x.xxx.x.x.xxx.")
        if "lead" in section or "lead-high" in section:
            phrase = (bar // 2) % 4
            which = [0, 1, 0, 2][phrase] if bar % 2 == 0 else [1, 3, 1, 3][phrase]
            play_motif(track, bar, motifs[which], degree, root, scale,
                       octave + (1 if "lead-high" in section else 0),
                       lead_buf=(lead_l, lead_r), last_long=(bar % 8 == 7))
        if "bell" in section and bar % 2 == 0:
            track.add(bell(note_freq(chord[0] + 24), 1.0, 0.25), track.at(bar, 0), 0.3)
    el, er = track.echo(lead_l, lead_r, echo_steps, 0.38, 0.35)
    track.left += lead_l + el
    track.right += lead_r + er
    return track.finish()


A_HARMONIC_MINOR = [0, 2, 3, 5, 7, 8, 11]
NATURAL_MINOR = [0, 2, 3, 5, 7, 8, 10]
PHRYGIAN = [0, 1, 3, 5, 7, 8, 10]


def sections(plan):
    out = []
    for count, parts in plan:
        out += [set(parts.split())] * count
    return out


def track_pressure():
    plan = [(4, "pad ticks bass-light"), (8, "pad drums bass arp"), (8, "pad drums bass arp lead"),
            (8, "drums bass arp lead-high bell"), (2, "pad ticks bass-light arp")]
    drums_ = {"full": ("x.....x...x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "..............x.", ""),
              "fill": ("x.....x...x.x...", "....x.......x.xx", "x.x.x.x.x.x.x...", "", ""),
              "light": ("", "", "x...x...x...x...", "", "..x.......x.....")}
    bass_ = {"full": "R.R.Ro.R.R.5.R3.", "light": "R-------5-------"}
    return compose(104, 30, 101, 57, A_HARMONIC_MINOR, [0, 0, 5, 5, 3, 3, 4, 4], sections(plan), drums_, bass_)


def track_coolant_run():
    plan = [(2, "ticks bass-light arp"), (8, "pad drums bass arp"), (8, "pad drums bass lead"),
            (8, "drums bass arp lead-high"), (6, "pad drums bass arp bell"), (2, "ticks bass-light arp")]
    drums_ = {"full": ("x...x...x...x...", "....x.......x...", "xxx.xxx.xxx.xxx.", "", ""),
              "fill": ("x...x...x...x.x.", "....x.......xxxx", "xxx.xxx.xxx.x...", "", ""),
              "light": ("x.......x.......", "", "..x...x...x...x.", "", "")}
    bass_ = {"full": "R.RoR.RoR.RoR.53", "light": "R.R.R.R.R.R.R.R."}
    return compose(120, 34, 202, 50, NATURAL_MINOR, [0, 0, 5, 5, 6, 6, 4, 4], sections(plan), drums_, bass_,
                   octave=1, echo_steps=3)


def track_heat_sink():
    plan = [(4, "pad ticks bass-light bell"), (8, "pad drums bass arp"), (8, "pad drums bass lead"),
            (4, "pad ticks bass lead-high"), (2, "pad ticks bass-light bell")]
    drums_ = {"full": ("x.......x.x.....", "........x.......", "x.x.x.x.x.x.x.x.", "", "....x.......x..x"),
              "fill": ("x.......x.x...x.", "........x...x.xx", "x.x.x.x.x.x.x...", "", ""),
              "light": ("", "", "x...x...x...x...", "", "..x..x....x..x..")}
    bass_ = {"full": "R--.R...R--.o...", "light": "R---------------"}
    return compose(92, 26, 303, 52, PHRYGIAN, [0, 0, 1, 1, 0, 0, 6, 6], sections(plan), drums_, bass_,
                   octave=1, echo_steps=6)


DORIAN = [0, 2, 3, 5, 7, 9, 10]
MIXOLYDIAN = [0, 2, 4, 5, 7, 9, 10]


def track_condenser():
    plan = [(4, "ticks bass-light arp"), (8, "pad drums bass arp"), (8, "drums bass arp lead"),
            (8, "pad drums bass lead-high"), (8, "pad ticks bass-light arp bell"), (8, "drums bass arp lead"),
            (8, "drums bass arp lead-high bell"), (8, "pad ticks bass-light arp")]
    drums_ = {"full": ("x.....x.x.......", "....x.......x...", "x.xxx.xxx.xxx.xx", "......x.......x.", ""),
              "fill": ("x.....x.x...x...", "....x.......x.xx", "x.xxx.xxx.xx....", "", ""),
              "light": ("x...............", "", "x.x.x.x.x.x.x.x.", "", "....x.......x...")}
    bass_ = {"full": "R.oR..R.5.R.o.R.", "light": "R...R...5...R..."}
    return compose(132, 60, 404, 54, DORIAN, [0, 0, 3, 3, 4, 4, 0, 6], sections(plan), drums_, bass_,
                   octave=1, echo_steps=3, voices={"bass": "square", "arp": "triangle", "lead": "square"})


def track_slow_drip():
    plan = [(4, "pad ticks bell"), (8, "pad bass-light arp bell"), (8, "pad ticks bass lead"),
            (8, "pad drums bass arp lead-high"), (6, "pad ticks bass-light bell")]
    drums_ = {"full": ("x.......x.....x.", "........x.......", "x...x...x...x...", "", "......x.......x."),
              "fill": ("x.......x...x.x.", "........x...x.x.", "x...x...x...x...", "", ""),
              "light": ("", "", "x.......x.......", "", "....x.......x...")}
    bass_ = {"full": "R-------5---o---", "light": "R---------------"}
    return compose(78, 34, 505, 53, NATURAL_MINOR, [0, 0, 5, 5, 2, 2, 6, 6], sections(plan), drums_, bass_,
                   octave=1, echo_steps=4, voices={"bass": "sine", "arp": "triangle", "lead": "triangle"})


def track_overflow():
    plan = [(4, "ticks bass-light"), (8, "drums bass arp"), (8, "drums bass arp lead"),
            (8, "pad drums bass lead-high"), (8, "pad ticks bass-light arp"), (8, "drums bass arp lead"),
            (8, "drums bass arp lead-high bell"), (10, "pad drums bass arp"), (4, "ticks bass-light arp")]
    drums_ = {"full": ("x..x..x.x..x..x.", "....x.......x...", "xxxxxxxxxxxxxxxx", "", ""),
              "fill": ("x..x..x.x..x.xxx", "....x..x....xxxx", "xxxxxxxxxxxx....", "", ""),
              "light": ("x.......x.......", "", "x.xxx.xxx.xxx.xx", "", "")}
    bass_ = {"full": "RoRoRoRoRoRo5o3o", "light": "R.R.R.R.R.R.R.R."}
    return compose(144, 66, 606, 48, A_HARMONIC_MINOR, [0, 0, 4, 4, 5, 5, 4, 4], sections(plan), drums_, bass_,
                   octave=1, echo_steps=3, voices={"bass": "saw", "arp": "square", "lead": "saw"})


def track_frost_line():
    plan = [(4, "pad bell"), (8, "pad ticks bass-light arp"), (8, "pad drums bass lead"),
            (8, "drums bass arp lead-high bell"), (6, "pad ticks bass lead"), (4, "pad bass-light bell")]
    drums_ = {"full": ("x.....x...x.....", "....x.......x...", "x.x.x.x.x.x.x.x.", "", "..x.......x....."),
              "fill": ("x.....x...x...x.", "....x.......xxx.", "x.x.x.x.x.x.x...", "", ""),
              "light": ("", "", "x...x...x...x...", "", "..x.....x.x.....")}
    bass_ = {"full": "R..R..5.R..R..o.", "light": "R-------R---5---"}
    return compose(88, 38, 707, 55, MIXOLYDIAN, [0, 0, 6, 6, 3, 3, 0, 4], sections(plan), drums_, bass_,
                   octave=1, echo_steps=5, voices={"bass": "triangle", "arp": "square", "lead": "sine"})


def track_valve():
    plan = [(4, "pad ticks bass-light"), (8, "pad drums bass arp"), (8, "drums bass lead"),
            (8, "pad drums bass arp lead-high"), (8, "pad ticks bass-light arp bell"), (8, "drums bass arp lead"),
            (4, "pad ticks bass-light")]
    drums_ = {"full": ("x..x....x..x....", "....x.......x...", "x.x.x.x.x.x.x.x.", "...........x....", "......x......."),
              "fill": ("x..x....x..x.x..", "....x.......x.xx", "x.x.x.x.x.x.....", "", ""),
              "light": ("x...............", "", "x...x...x...x...", "", "..x...x...x...x.")}
    bass_ = {"full": "R..R..R.o..R..5.", "light": "R--.....R--....."}
    return compose(112, 48, 808, 47, PHRYGIAN, [0, 0, 1, 1, 5, 5, 6, 0], sections(plan), drums_, bass_,
                   octave=1, echo_steps=3, voices={"bass": "triangle", "arp": "saw", "lead": "square"})


TRACKS = [("pressure", track_pressure), ("coolant-run", track_coolant_run), ("heat-sink", track_heat_sink),
          ("condenser", track_condenser), ("slow-drip", track_slow_drip), ("overflow", track_overflow),
          ("frost-line", track_frost_line), ("valve", track_valve)]

# MP3 at 44.1 kHz, joint stereo, 64 kbit/s: decoded by SDL_mixer through libmad, in integer arithmetic, it
# costs the handheld's CPU (no floating-point unit) a fraction of what Vorbis did (tools/music-cost.sh), at
# 0.5 MB a minute. The mixer's own rate and channels, so SDL never converts the decoded sound: at 22.05 kHz
# or in mono, sdl12-compat (the SDL 1.2 of newer systems) writes past the decoder's buffer when it converts,
# and the game crashes.
ENCODER = ["lame", "--quiet", "--noreplaygain", "-m", "j", "--resample", "44.1", "-b", "64"]


def encode(stereo, path):
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "track.wav")
        write_wav(wav, stereo, channels=2)
        subprocess.run(ENCODER + [wav, path], check=True)


def decoded_rms_db(path):
    """The RMS, in dBFS, of the track as the game decodes it."""
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "decoded.wav")
        subprocess.run(["lame", "--quiet", "--decode", path, wav], check=True)
        with wave.open(wav) as w:
            samples = np.frombuffer(w.readframes(w.getnframes()), dtype="<i2") / 32768.0
    return rms_db(samples)


def make():
    folder = os.path.join(DATA, "music")
    os.makedirs(folder, exist_ok=True)
    for old in os.listdir(folder):
        os.remove(os.path.join(folder, old))
    loudness = {}
    for name, composer in TRACKS:
        path = os.path.join(folder, name + ".mp3")
        encode(composer(), path)
        loudness[name] = decoded_rms_db(path)
        print(f"  {name}.mp3: RMS {loudness[name]:.1f} dBFS", flush=True)
    spread = max(loudness.values()) - min(loudness.values())
    if spread > 2.0:
        raise SystemExit(f"the tracks' loudness differs by {spread:.1f} dB")
