#!/usr/bin/env python3
"""Makes the game's sounds: short effects and a music loop, synthesised from waveforms and
envelopes with Python's standard library only, written as mono 16-bit 22050 Hz WAV files.

    python3 scripts/make-sounds.py [--out DIR]

The output is the same on every run (the noise has a fixed seed), so the committed files can be
checked against a fresh run. The music loop is rendered onto a ring: what rings on past its
end continues at its start, so the loop repeats without a seam.
"""

import argparse
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050
TAU = 2 * math.pi


# --- Building blocks -------------------------------------------------------------------------


def seconds(n):
    """Samples in n seconds."""
    return int(round(n * RATE))


def note_hz(name):
    """The frequency of a note named like "A4" or "C#5" (equal temperament, A4 = 440 Hz)."""
    steps = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semitone = steps[name[0]]
    rest = name[1:]
    if rest.startswith("#"):
        semitone += 1
        rest = rest[1:]
    elif rest.startswith("b"):
        semitone -= 1
        rest = rest[1:]
    octave = int(rest)
    return 440.0 * 2 ** ((semitone + 12 * (octave - 4)) / 12)


def wave_value(shape, phase):
    """One sample of a waveform at phase (in turns). The square and saw are the sums of their
    first few harmonics, so they stay soft and do not alias at this sample rate."""
    if shape == "sine":
        return math.sin(TAU * phase)
    if shape == "triangle":
        p = phase % 1.0
        return 4 * p - 1 if p < 0.5 else 3 - 4 * p
    if shape == "square":
        return sum(math.sin(TAU * k * phase) / k for k in (1, 3, 5, 7)) * 0.9
    if shape == "saw":
        return sum(math.sin(TAU * k * phase) / k for k in range(1, 7)) * 0.6
    raise ValueError("unknown waveform " + shape)


def tone(length, freq, shape="sine", attack=0.005, decay=None, release=0.02, vibrato=0.0):
    """A tone of length seconds. freq is a number or a function of the time in seconds (a sweep).
    The envelope rises over attack, then falls exponentially with time constant decay (None:
    it holds), and fades out over the last release seconds."""
    n = seconds(length)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / RATE
        f = freq(t) if callable(freq) else freq
        if vibrato:
            f *= 1 + vibrato * math.sin(TAU * 5.5 * t)
        level = min(1.0, t / attack) if attack > 0 else 1.0
        if decay:
            level *= math.exp(-t / decay)
        left = length - t
        if release > 0 and left < release:
            level *= max(0.0, left / release)
        out[i] = wave_value(shape, phase) * level
        phase += f / RATE
    return out


def noise(length, rng, decay, cutoff, attack=0.001, high_pass=False):
    """A burst of noise, low-passed at cutoff Hz (or what the low pass takes out, for a hiss),
    falling exponentially with time constant decay."""
    n = seconds(length)
    alpha = 1 - math.exp(-TAU * cutoff / RATE)
    low = 0.0
    out = [0.0] * n
    for i in range(n):
        t = i / RATE
        white = rng.uniform(-1, 1)
        low += alpha * (white - low)
        value = white - low if high_pass else low
        level = math.exp(-t / decay) * (min(1.0, t / attack) if attack > 0 else 1.0)
        left = length - t
        if left < 0.005:
            level *= left / 0.005
        out[i] = value * level
    return out


def sweep(start, end, over):
    """A frequency gliding exponentially from start to end Hz over `over` seconds."""
    return lambda t: start * (end / start) ** min(1.0, t / over)


def mix_into(track, sound, at, gain=1.0, ring=False):
    """Adds sound into track from sample index at; on a ring, what passes the end wraps."""
    n = len(track)
    for i, s in enumerate(sound):
        j = at + i
        if ring:
            j %= n
        elif j >= n:
            break
        track[j] += s * gain


def normalised(track, peak):
    """The track scaled so its loudest sample is peak (0 to 1)."""
    top = max(abs(s) for s in track) or 1.0
    return [s * peak / top for s in track]


def write_wav(path, track):
    samples = [max(-32767, min(32767, int(round(s * 32767)))) for s in track]
    with wave.open(str(path), "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


# --- The effects -----------------------------------------------------------------------------


def make_spawn(rng):
    """A unit joins the field: a rising bloop and two bright blips."""
    track = [0.0] * seconds(0.32)
    mix_into(track, tone(0.2, sweep(260, 880, 0.16), "triangle", decay=0.12), 0)
    mix_into(track, tone(0.2, sweep(520, 1760, 0.16), "sine", decay=0.08), 0, 0.3)
    mix_into(track, tone(0.08, note_hz("E6"), "sine", decay=0.04), seconds(0.12), 0.35)
    mix_into(track, tone(0.14, note_hz("A6"), "sine", decay=0.05), seconds(0.18), 0.35)
    return normalised(track, 0.8)


def make_hit(rng):
    """A blow lands: a thump under a short crack of noise."""
    track = [0.0] * seconds(0.18)
    mix_into(track, tone(0.18, sweep(190, 55, 0.09), "sine", attack=0.002, decay=0.05), 0)
    mix_into(track, noise(0.12, rng, decay=0.025, cutoff=3500), 0, 0.8)
    return normalised(track, 0.85)


def make_death(rng):
    """A unit falls: a wobbling tone sinking two octaves over a dull rumble."""
    track = [0.0] * seconds(0.7)
    mix_into(track, tone(0.7, sweep(440, 110, 0.55), "saw", decay=0.3, vibrato=0.03), 0)
    mix_into(track, noise(0.5, rng, decay=0.15, cutoff=600, attack=0.01), seconds(0.05), 0.6)
    return normalised(track, 0.8)


def make_victory(rng):
    """The battle is won: a rising fanfare ending on a held chord."""
    track = [0.0] * seconds(1.8)
    step = 0.14
    for k, name in enumerate(["C5", "E5", "G5"]):
        mix_into(track, tone(step + 0.05, note_hz(name), "square", decay=0.2), seconds(k * step))
    held = 1.8 - 3 * step
    for name, gain in [("C6", 1.0), ("G5", 0.5), ("E5", 0.5), ("C4", 0.5)]:
        shape = "triangle" if name == "C4" else "square"
        mix_into(track, tone(held, note_hz(name), shape, decay=0.7, release=0.25, vibrato=0.006),
                 seconds(3 * step), gain)
    return normalised(track, 0.8)


def make_defeat(rng):
    """The battle is lost: a falling minor phrase over a low drum that fades out."""
    track = [0.0] * seconds(1.9)
    step = 0.3
    for k, name in enumerate(["E5", "D5", "C5", "B4"]):
        mix_into(track, tone(step + 0.08, note_hz(name), "triangle", decay=0.25, vibrato=0.01),
                 seconds(k * step), 0.8)
    held = 1.9 - 4 * step
    for name, gain in [("A4", 0.9), ("E4", 0.5), ("A2", 0.6)]:
        mix_into(track, tone(held, note_hz(name), "triangle", decay=0.5, release=0.3),
                 seconds(4 * step), gain)
    for k in range(4):
        mix_into(track, tone(0.3, sweep(90, 40, 0.1), "sine", attack=0.002, decay=0.12),
                 seconds(k * step), 0.7)
    mix_into(track, noise(0.6, rng, decay=0.2, cutoff=400, attack=0.01), seconds(4 * step), 0.4)
    return normalised(track, 0.8)


# --- The music loops -------------------------------------------------------------------------

BPM = 150
BEAT = 60 / BPM  # 0.4 s: 8820 samples, so every beat starts on a whole sample
VERSE = [  # one chord a bar, A minor: Am F C G
    ("A2", ["A4", "C5", "E5"]),
    ("F2", ["F4", "A4", "C5"]),
    ("C3", ["G4", "C5", "E5"]),
    ("G2", ["G4", "B4", "D5"]),
]
BRIDGE = [  # F G Em Am, climbing back to the verse
    ("F2", ["F4", "A4", "C5"]),
    ("G2", ["G4", "B4", "D5"]),
    ("E2", ["E4", "G4", "B4"]),
    ("A2", ["A4", "C5", "E5"]),
]
# The battle loop's sixteen bars: the verse, the verse again, the bridge, the verse.
SECTIONS = [VERSE, VERSE, BRIDGE, VERSE]


def drums(rng):
    kick = tone(0.25, sweep(150, 45, 0.08), "sine", attack=0.001, decay=0.09)
    snare = noise(0.18, rng, decay=0.05, cutoff=2500)
    hat = noise(0.05, rng, decay=0.012, cutoff=5000, high_pass=True)
    return kick, snare, hat


def play_bar(track, bar, root, chord, kit, pattern, fill):
    """One bar of four beats: bass on the eighths, an arpeggio on the sixteenths, kick, snare
    and hi-hat; a fill on the last bar of a section."""
    kick, snare, hat = kit
    at = lambda beat: seconds(beat * BEAT)
    first = 4 * bar
    for eighth in range(8):
        bass_note = root if eighth % 4 != 3 else root[:-1] + str(int(root[-1]) + 1)
        mix_into(track, tone(BEAT / 2, note_hz(bass_note), "triangle", decay=0.25),
                 at(first + eighth / 2), 0.55, ring=True)
        mix_into(track, hat, at(first + eighth / 2), 0.12 if eighth % 2 else 0.2, ring=True)
    for sixteenth, index in enumerate(pattern):
        mix_into(track, tone(BEAT / 2, note_hz(chord[index]), "square", decay=0.07),
                 at(first + sixteenth / 4), 0.16, ring=True)
    for beat in range(4):
        mix_into(track, kick if beat % 2 == 0 else snare, at(first + beat),
                 0.8 if beat % 2 == 0 else 0.35, ring=True)
    if fill:
        for k in range(4):
            mix_into(track, snare, at(first + 3 + k / 4), 0.2 + 0.06 * k, ring=True)


def make_music(rng):
    """Sixteen bars (about 26 s): the verse twice, a bridge and the verse again, each section
    with its own arpeggio and lead, rendered on a ring so the end runs into the start."""
    bars = sum(len(section) for section in SECTIONS)
    track = [0.0] * seconds(4 * bars * BEAT)
    kit = drums(rng)
    patterns = [
        [0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 2, 1, 0, 1],
        [0, 2, 1, 2, 0, 2, 1, 2, 0, 1, 2, 0, 1, 2, 1, 0],
        [2, 1, 0, 1, 2, 1, 0, 1, 2, 2, 1, 1, 0, 0, 1, 2],
        [0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2, 1, 2, 1, 0, 1],
    ]
    bar = 0
    for s, section in enumerate(SECTIONS):
        for k, (root, chord) in enumerate(section):
            play_bar(track, bar, root, chord, kit, patterns[s], fill=k == len(section) - 1)
            bar += 1
    leads = [
        [("E5", 0), ("D5", 3.5), ("C5", 4), ("E5", 7.5), ("G5", 8), ("B4", 12), ("D5", 14)],
        [("A5", 0), ("G5", 2), ("F5", 4), ("E5", 6), ("E5", 8), ("D5", 10), ("B4", 12)],
        [("C5", 0), ("D5", 4), ("B4", 8), ("E5", 12), ("G5", 14)],
        [("E5", 0), ("D5", 3.5), ("C5", 4), ("E5", 7.5), ("G5", 8), ("B4", 12), ("A4", 14)],
    ]
    for s, lead in enumerate(leads):
        for name, beat in lead:
            start = (16 * s + beat - 0.5) % (4 * bars)
            mix_into(track, tone(2.2 * BEAT, note_hz(name), "triangle", attack=0.02, decay=0.5,
                                 release=0.1, vibrato=0.004), seconds(start * BEAT), 0.3,
                     ring=True)
    return normalised(track, 0.6)


MENU_BPM = 90
MENU_BEAT = 60 / MENU_BPM  # 0.667 s: 14700 samples
MENU_BARS = [  # C major, calm: C Am F G, then C Em F G
    ("C3", ["C4", "E4", "G4"]),
    ("A2", ["A3", "C4", "E4"]),
    ("F2", ["F3", "A3", "C4"]),
    ("G2", ["G3", "B3", "D4"]),
    ("C3", ["C4", "E4", "G4"]),
    ("E2", ["E3", "G3", "B3"]),
    ("F2", ["F3", "A3", "C4"]),
    ("G2", ["G3", "B3", "D4"]),
]


def make_menu_music(rng):
    """The home screen's and the map's loop: eight slow bars (about 21 s) of held chords, a
    soft arpeggio and a bell melody, no drums, on a ring so the end runs into the start."""
    beats = 4 * len(MENU_BARS)
    track = [0.0] * seconds(beats * MENU_BEAT)
    at = lambda beat: seconds(beat * MENU_BEAT)
    for bar, (root, chord) in enumerate(MENU_BARS):
        first = 4 * bar
        mix_into(track, tone(4 * MENU_BEAT, note_hz(root), "triangle", attack=0.08, decay=1.5,
                             release=0.3), at(first), 0.45, ring=True)
        for name in chord:
            mix_into(track, tone(4 * MENU_BEAT, note_hz(name), "sine", attack=0.3, decay=2.0,
                                 release=0.4), at(first), 0.16, ring=True)
        for eighth in range(8):
            name = chord[[0, 1, 2, 1, 0, 2, 1, 2][eighth]]
            up = name[:-1] + str(int(name[-1]) + 1)
            mix_into(track, tone(MENU_BEAT / 2, note_hz(up), "triangle", decay=0.12),
                     at(first + eighth / 2), 0.1, ring=True)
    melody = [("E5", 0), ("G5", 2), ("A5", 4), ("G5", 6), ("E5", 8), ("D5", 10), ("C5", 12),
              ("D5", 14), ("E5", 16), ("B4", 20), ("C5", 24), ("A4", 26), ("B4", 28), ("D5", 30)]
    for name, beat in melody:
        mix_into(track, tone(1.8 * MENU_BEAT, note_hz(name), "sine", attack=0.01, decay=0.5,
                             release=0.2, vibrato=0.003), at(beat), 0.28, ring=True)
    return normalised(track, 0.5)


SOUNDS = [
    ("spawn.wav", make_spawn),
    ("hit.wav", make_hit),
    ("death.wav", make_death),
    ("victory.wav", make_victory),
    ("defeat.wav", make_defeat),
    ("music_loop.wav", make_music),
    ("menu_loop.wav", make_menu_music),
]


def main(argv):
    default_out = Path(__file__).resolve().parent.parent / "resources" / "sounds"
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=default_out, help="folder to write into")
    args = parser.parse_args(argv)
    args.out.mkdir(parents=True, exist_ok=True)
    total = 0
    for name, make in SOUNDS:
        track = make(random.Random(name))
        path = args.out / name
        write_wav(path, track)
        size = path.stat().st_size
        total += size
        print("%-16s %5.2f s %7d bytes" % (name, len(track) / RATE, size))
    print("%-16s %15d bytes" % ("in all", total))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
