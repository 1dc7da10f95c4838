#!/usr/bin/env python3
"""Writes the game's sounds (assets/sounds/*.wav), synthesised from scratch.

Every clip is mono, 48000 Hz (the mixer's rate, so loading converts no rate), 16-bit PCM. Each
sound is a few oscillators and noise bursts under short envelopes; every envelope ends with a
fade so no clip clicks at its end. The music loop is rendered into a circular buffer, so the
tails of its last notes wrap round to its start and it loops without a seam. Noise comes from
a fixed-seed generator: running the script again writes the same bytes.

    tools/make_sounds.py [--out DIR]
"""
import argparse
import math
import os
import struct
import wave

RATE = 48000
HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUT = os.path.join(HERE, "..", "assets", "sounds")
TAU = 2.0 * math.pi


def frames(seconds):
    return int(round(seconds * RATE))


class Noise:
    """White noise in [-1, 1] from a small linear congruential generator (same every run)."""

    def __init__(self, seed):
        self.state = seed & 0x7FFFFFFF

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x3FFFFFFF - 1.0


class LowPass:
    """One-pole low-pass filter; the cut-off may change every sample."""

    def __init__(self):
        self.y = 0.0

    def __call__(self, x, cutoff):
        a = 1.0 - math.exp(-TAU * min(cutoff, RATE * 0.45) / RATE)
        self.y += a * (x - self.y)
        return self.y


class HighPass:
    def __init__(self):
        self.low = LowPass()

    def __call__(self, x, cutoff):
        return x - self.low(x, cutoff)


def envelope(t, length, attack=0.002, decay=None, release=0.008):
    """Linear attack, exponential decay (time constant `decay`), linear fade over the last
    `release` seconds of `length`, so every sound starts and ends at zero."""
    a = min(1.0, t / attack) if attack > 0 else 1.0
    d = math.exp(-t / decay) if decay else 1.0
    r = min(1.0, max(0.0, (length - t) / release)) if release > 0 else 1.0
    return a * d * r


def glide(start, end, t, duration):
    """An exponential sweep from `start` to `end` Hz over `duration`, then held."""
    k = min(1.0, t / duration)
    return start * (end / start) ** k


def bright(phase):
    """A soft square: odd harmonics 1, 3, 5 (bright, and nothing aliases at these pitches)."""
    return math.sin(phase) + math.sin(3 * phase) / 3 + math.sin(5 * phase) / 5


def triangle(phase):
    return 2.0 / math.pi * math.asin(math.sin(phase))


def note(name):
    """Frequency of a note name such as 'C5' or 'F#4' (A4 = 440 Hz)."""
    steps = {"C": -9, "C#": -8, "D": -7, "D#": -6, "E": -5, "F": -4, "F#": -3, "G": -2, "G#": -1, "A": 0,
             "A#": 1, "B": 2}
    pitch, octave = name[:-1], int(name[-1])
    return 440.0 * 2 ** ((steps[pitch] + 12 * (octave - 4)) / 12)


def soft_clip(x, drive=1.0):
    return math.tanh(x * drive) / math.tanh(drive) if drive != 1.0 else math.tanh(x)


def normalise(samples, peak):
    top = max(1e-9, max(abs(s) for s in samples))
    return [s * peak / top for s in samples]


def render(length, voice):
    """Samples of `length` seconds, each voice(t) for t = i / RATE."""
    return [voice(i / RATE) for i in range(frames(length))]


# --- Sound effects -------------------------------------------------------------------------


def shot():
    # A pop: a tone dropping fast from high to low under a burst of filtered noise.
    length, noise, lp, phase = 0.13, Noise(11), LowPass(), [0.0]

    def voice(t):
        phase[0] += TAU * glide(1100, 140, t, 0.09) / RATE
        body = (math.sin(phase[0]) + 0.3 * triangle(2 * phase[0])) * envelope(t, length, 0.001, 0.035)
        hiss = lp(noise.next(), glide(7000, 900, t, 0.08)) * envelope(t, length, 0.0005, 0.018)
        return soft_clip(0.8 * body + 0.9 * hiss, 1.5)

    return normalise(render(length, voice), 0.85)


def hit():
    # A short thud with a tick on top: the low tone gives weight, the tick makes it read.
    length, noise, hp, low, mid = 0.12, Noise(23), HighPass(), [0.0], [0.0]

    def voice(t):
        low[0] += TAU * glide(190, 70, t, 0.06) / RATE
        mid[0] += TAU * 620 / RATE
        thump = math.sin(low[0]) * envelope(t, length, 0.001, 0.04)
        tok = math.sin(mid[0]) * envelope(t, length, 0.001, 0.012)
        tick = hp(noise.next(), 2500) * envelope(t, length, 0.0003, 0.004)
        return soft_clip(thump + 0.4 * tok + 0.5 * tick, 1.3)

    return normalise(render(length, voice), 0.85)


def break_():
    # A crunch: noise held for a few samples at a time (gritty), with crackle grains, through a
    # closing low-pass, over a low thud.
    length, noise, grains, lp, phase = 0.4, Noise(37), Noise(41), LowPass(), [0.0]
    held = {"value": 0.0, "left": 0}

    def voice(t):
        if held["left"] <= 0:
            held["value"] = noise.next()
            held["left"] = 2 + int(4 * min(1.0, t / length))
        held["left"] -= 1
        crackle = grains.next()
        crackle = crackle * 3.0 if abs(crackle) > 0.97 else 0.0
        crunch = lp(held["value"] + crackle, glide(9000, 1200, t, 0.3)) * envelope(t, length, 0.001, 0.11, 0.03)
        phase[0] += TAU * glide(130, 50, t, 0.1) / RATE
        thud = math.sin(phase[0]) * envelope(t, length, 0.001, 0.05)
        return soft_clip(1.2 * crunch + 0.6 * thud, 1.8)

    return normalise(render(length, voice), 0.85)


def coin():
    # The classic bright two-tone blip: B5 then up a fourth to E6, one unbroken soft square.
    length, switch, phase = 0.3, 0.065, [0.0]

    def voice(t):
        phase[0] += TAU * (note("B5") if t < switch else note("E6")) / RATE
        level = 1.0 if t < switch else math.exp(-(t - switch) / 0.08)
        return 0.6 * bright(phase[0]) * level * envelope(t, length, 0.002, None, 0.02)

    return normalise(render(length, voice), 0.8)


def gate_pass():
    # A rising whoosh with two bell pings on top: passing through feels like a reward.
    length, noise, bp_low, bp_high, pings = 0.38, Noise(53), LowPass(), HighPass(), [0.0, 0.0]

    def voice(t):
        cutoff = glide(900, 4200, t, 0.25)
        swish = bp_low(bp_high(noise.next(), cutoff * 0.5), cutoff)
        swish *= min(1.0, t / 0.07) * envelope(t, length, 0.0, 0.12, 0.04)
        out = 1.4 * swish
        for index, (start, freq) in enumerate(((0.04, note("G6")), (0.11, note("C7")))):
            if t >= start:
                pings[index] += TAU * freq / RATE
                out += 0.35 * math.sin(pings[index]) * envelope(t - start, length - start, 0.001, 0.09, 0.02)
        return soft_clip(out, 1.2)

    return normalise(render(length, voice), 0.8)


def gate_up():
    # A quick rising triad, C6 E6 G6, each note ringing on under the next: a value went up.
    length, step = 0.34, 0.055
    tones = [note("C6"), note("E6"), note("G6")]

    def voice(t):
        out = 0.0
        for index, freq in enumerate(tones):
            start = index * step
            if t >= start:
                local = t - start
                tone = 0.7 * triangle(TAU * freq * local) + 0.3 * bright(TAU * freq * local)
                out += tone * envelope(local, length - start, 0.002, 0.05 if index < 2 else 0.1, 0.02)
        return soft_clip(0.8 * out, 1.1)

    return normalise(render(length, voice), 0.8)


def weapon_change():
    # Chk-ching: two clicks of a mechanism, then a short metallic ring of inharmonic partials.
    length, noise, hp = 0.28, Noise(67), HighPass()
    ring = [(760.0, 1.0), (760.0 * 2.76, 0.5), (760.0 * 5.4, 0.25)]
    ring_start = 0.07

    def voice(t):
        out = 0.0
        for click in (0.0, ring_start):
            if t >= click:
                out += 0.8 * envelope(t - click, length - click, 0.0003, 0.005, 0.002) * noise.next()
        out = hp(out, 1800)
        if t >= ring_start:
            local = t - ring_start
            metal = sum(a * math.sin(TAU * f * local) for f, a in ring)
            out += 0.35 * metal * envelope(local, length - ring_start, 0.001, 0.06, 0.03)
        return soft_clip(out, 1.2)

    return normalise(render(length, voice), 0.8)


def clone_pop():
    # A bubbly bloop: a tone sweeping up fast, with a touch of its octave.
    length, phase = 0.16, [0.0]

    def voice(t):
        phase[0] += TAU * glide(260, 1150, t, 0.06) / RATE
        tone = math.sin(phase[0]) + 0.25 * math.sin(2 * phase[0])
        return tone * envelope(t, length, 0.003, 0.045, 0.02)

    return normalise(render(length, voice), 0.8)


def button_click():
    # A soft, short tick for the interface: two pure tones and a breath of noise.
    length, noise, hp = 0.06, Noise(79), HighPass()

    def voice(t):
        tone = math.sin(TAU * 1800 * t) + 0.6 * math.sin(TAU * 900 * t)
        return (0.6 * tone * envelope(t, length, 0.0005, 0.008, 0.01) +
                0.3 * hp(noise.next(), 3000) * envelope(t, length, 0.0002, 0.002, 0.01))

    return normalise(render(length, voice), 0.7)


def refuse():
    # "Nuh-uh": two short, low, buzzy blips, the second a step lower, for a press the game
    # cannot answer (too few coins).
    length, lp = 0.26, LowPass()
    blips = [(0.0, 0.09, 220.0), (0.12, 0.12, 165.0)]

    def voice(t):
        out = 0.0
        for start, duration, freq in blips:
            if start <= t < start + duration:
                local = t - start
                buzz = bright(TAU * freq * local) + 0.4 * math.sin(TAU * freq * 0.5 * local)
                out += buzz * envelope(local, duration, 0.003, 0.08, 0.02)
        return lp(out, 1800)

    return normalise(render(length, voice), 0.75)


def level_complete():
    # A rising arpeggio C5 E5 G5 C6 landing on a bright held chord with a gentle shimmer.
    length = 1.5
    notes = [(0.0, note("C5")), (0.1, note("E5")), (0.2, note("G5")), (0.3, note("C6"))]
    chord_start, chord = 0.45, [note("C6"), note("E6"), note("G6")]

    def voice(t):
        out = 0.0
        for start, freq in notes:
            if t >= start:
                local = t - start
                tone = 0.6 * triangle(TAU * freq * local) + 0.25 * bright(TAU * freq * local)
                out += 0.5 * tone * envelope(local, length - start, 0.003, 0.22, 0.05)
        if t >= chord_start:
            local = t - chord_start
            shimmer = 1.0 + 0.15 * math.sin(TAU * 5.5 * local)
            for freq in chord:
                out += 0.28 * shimmer * triangle(TAU * freq * local) * envelope(local, length - chord_start, 0.01, 0.45, 0.2)
        return soft_clip(out, 1.1)

    return normalise(render(length, voice), 0.8)


def level_fail():
    # A falling tone with a slow wobble: a soft square gliding down more than an octave.
    length, lp, phase = 1.1, LowPass(), [0.0]

    def voice(t):
        wobble = 1.0 + 0.02 * math.sin(TAU * 6.0 * t)
        phase[0] += TAU * glide(note("G4"), note("C3"), t, 0.95) * wobble / RATE
        tone = lp(bright(phase[0]), 2200) + 0.5 * math.sin(phase[0])
        return tone * envelope(t, length, 0.01, 0.6, 0.15)

    return normalise(render(length, voice), 0.8)


# --- Music loop ---------------------------------------------------------------------------


def music_loop():
    """Two bars at 120 beats a minute over C G Am F (two beats each): kick, clap and hats,
    an eighth-note bass and offbeat chord plucks. Rendered circularly for a seamless loop."""
    bpm, beats = 120.0, 8
    beat = 60.0 / bpm
    n = frames(beats * beat)
    out = [0.0] * n

    def add(start, length, voice):
        begin = frames(start)
        for i in range(frames(length)):
            out[(begin + i) % n] += voice(i / RATE, length)

    def kick(t, length):
        freq_phase = TAU * (45 * t + (110 - 45) * 0.03 * (1 - math.exp(-t / 0.03)))
        return 0.9 * math.sin(freq_phase) * envelope(t, length, 0.001, 0.12, 0.02)

    clap_noise, hat_noise = Noise(101), Noise(103)
    clap_hp, hat_hp = HighPass(), HighPass()

    def clap(t, length):
        burst = clap_hp(clap_noise.next(), 1200) * envelope(t, length, 0.001, 0.06, 0.02)
        body = math.sin(TAU * 210 * t) * envelope(t, length, 0.001, 0.03, 0.02)
        return 0.45 * burst + 0.2 * body

    def hat(open_):
        def voice(t, length):
            return 0.16 * hat_hp(hat_noise.next(), 7000) * envelope(t, length, 0.0005, 0.04 if open_ else 0.012, 0.01)
        return voice

    def bass(freq):
        lp = LowPass()

        def voice(t, length):
            tone = 0.7 * triangle(TAU * freq * t) + 0.3 * lp(bright(TAU * freq * t), 900)
            return 0.42 * tone * envelope(t, length, 0.004, 0.16, 0.03)
        return voice

    def pluck(freqs):
        def voice(t, length):
            tone = sum(0.5 * triangle(TAU * f * t) + 0.1 * bright(TAU * f * t) for f in freqs)
            return 0.13 * tone * envelope(t, length, 0.003, 0.09, 0.03)
        return voice

    chords = [("C3", ["C4", "E4", "G4"]), ("G2", ["B3", "D4", "G4"]), ("A2", ["C4", "E4", "A4"]),
              ("F2", ["C4", "F4", "A4"])]
    for b in range(beats):
        start = b * beat
        add(start, 0.35, kick if b % 2 == 0 else clap)
        if b == 7:
            # A pick-up kick on the last offbeat leads back into the top of the loop.
            add(start + beat / 2, 0.25, kick)
        root, triad = chords[b // 2]
        root_freq = note(root)
        for half in (0, 1):
            eighth = start + half * beat / 2
            add(eighth, 0.12, hat(half == 1))
            add(eighth, 0.24, bass(root_freq * (2 if half else 1)))
        add(start + beat / 2, 0.3, pluck([note(x) for x in triad]))
    return normalise([soft_clip(s, 1.1) for s in out], 0.6)


SOUNDS = {
    "Shot": shot,
    "Hit": hit,
    "Break": break_,
    "Coin": coin,
    "GatePass": gate_pass,
    "GateUp": gate_up,
    "WeaponChange": weapon_change,
    "ClonePop": clone_pop,
    "ButtonClick": button_click,
    "Refuse": refuse,
    "LevelComplete": level_complete,
    "LevelFail": level_fail,
    "MusicLoop": music_loop,
}


def write_wav(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(round(max(-1.0, min(1.0, s)) * 32767))) for s in samples))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=DEFAULT_OUT, help="folder to write the WAV files to")
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SOUNDS.items():
        samples = make()
        path = os.path.join(args.out, name + ".wav")
        write_wav(path, samples)
        print(f"{name}.wav: {len(samples) / RATE:.2f} s, {os.path.getsize(path) // 1024} KB")


if __name__ == "__main__":
    main()
