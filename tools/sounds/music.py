"""The menu and gameplay music: a calm 48-second loop in C major at 80 beats a minute.

Sixteen bars of soft chords (a pad), a sparse plucked arpeggio and a round bass. Every
note is rendered circularly: whatever rings past the end of the loop is added at its
start, so the last bar flows into the first as it does when the track repeats. The
reverb gets the same treatment in make_sounds.py (two passes, keep the second).
"""

import math

import dsp
from dsp import SR, midi

BPM = 80.0
BEAT = 60.0 / BPM
BAR = 4 * BEAT
BARS = 16
LENGTH = BARS * BAR  # 48 s: a whole number of samples at 44.1 kHz

# (bars, bass note, pad voicing) for each chord, in order.
CHORDS = (
    (2, 48, (55, 60, 64, 71)),  # Cmaj7
    (2, 45, (57, 60, 64, 67)),  # Am7
    (2, 41, (53, 57, 60, 64)),  # Fmaj7
    (2, 43, (55, 59, 62, 64)),  # G6
    (2, 48, (55, 60, 64, 71)),  # Cmaj7
    (2, 40, (52, 55, 59, 62)),  # Em7
    (2, 41, (53, 57, 60, 64)),  # Fmaj7
    (1, 38, (53, 57, 60, 62)),  # Dm7
    (1, 43, (55, 60, 62, 65)),  # G7sus4, leading back to the first bar
)

# Arpeggio patterns: (eighth-note slot in the bar, index into the voicing, velocity).
PATTERN_A = ((0, 0, 1.0), (2, 2, 0.7), (3, 1, 0.6), (5, 3, 0.75), (6, 2, 0.55))
PATTERN_B = ((1, 1, 0.65), (3, 3, 0.75), (4, 2, 0.6), (6, 0, 0.7), (7, 1, 0.45))

TABLE_SIZE = 1 << 16
_PAD_TABLE = [math.sin(2 * math.pi * i / TABLE_SIZE)
              + 0.30 * math.sin(4 * math.pi * i / TABLE_SIZE)
              + 0.12 * math.sin(6 * math.pi * i / TABLE_SIZE)
              + 0.05 * math.sin(8 * math.pi * i / TABLE_SIZE) for i in range(TABLE_SIZE)]


def _pan(position):
    """Equal-power gains (left, right) for a position from -1 (left) to 1 (right)."""
    angle = (position + 1.0) * math.pi / 4.0
    return math.cos(angle), math.sin(angle)


def _add(left, right, mono, at, position, gain):
    gl, gr = _pan(position)
    dsp.mix_into(left, mono, at, gain * gl, wrap=True)
    dsp.mix_into(right, mono, at, gain * gr, wrap=True)


def _pad_voice(note, hold, attack=1.1, release=1.8, detune_cents=0.0, phase=0.0):
    freq = midi(note) * 2.0 ** (detune_cents / 1200.0)
    n = dsp.samples(hold + release)
    inc = freq * TABLE_SIZE / SR
    start = phase * TABLE_SIZE
    mask = TABLE_SIZE - 1
    table = _PAD_TABLE
    tone = [table[int(start + k * inc) & mask] for k in range(n)]
    a = dsp.samples(attack)
    h = dsp.samples(hold)
    out = [0.0] * n
    for i in range(n):
        if i < a:
            g = 0.5 - 0.5 * math.cos(math.pi * i / a)
        elif i < h:
            g = 1.0
        else:
            g = 0.5 + 0.5 * math.cos(math.pi * (i - h) / (n - h))
        out[i] = tone[i] * g
    return out


def _bass(note, seconds):
    f = midi(note)
    n = dsp.samples(seconds)
    w = 2 * math.pi * f / SR
    body = [(math.sin(k * w) + 0.18 * math.sin(2 * k * w)) * math.exp(-k / (1.4 * SR))
            for k in range(n)]
    return dsp.fade(body, 25.0, 300.0)


def render():
    """Returns the dry loop as (left, right) lists of LENGTH seconds."""
    n = dsp.samples(LENGTH)
    left = [0.0] * n
    right = [0.0] * n
    bar = 0
    seed = 1000
    for bars, bass, voicing in CHORDS:
        start = bar * BAR
        hold = bars * BAR
        for v, note in enumerate(voicing):
            # two slightly detuned copies, one to each side, for a gentle width
            for side, cents in ((-0.6, -5.0), (0.6, 5.0)):
                voice = _pad_voice(note, hold, detune_cents=cents, phase=0.13 * v)
                _add(left, right, voice, start, side, 0.045)
        for b in range(bars):
            bar_start = start + b * BAR
            _add(left, right, _bass(bass, 2.9), bar_start, 0.0, 0.22)
            _add(left, right, _bass(bass + 12, 1.2), bar_start + 2.5 * BEAT, 0.0, 0.06)
            pattern = PATTERN_A if (bar + b) % 2 == 0 else PATTERN_B
            for slot, index, velocity in pattern:
                note = voicing[index] + 12
                seed += 1
                tone = dsp.pluck(midi(note), 2.2, seed, t60=1.6, brightness=0.35)
                tone = dsp.fade(tone, 1.0, 400.0)
                position = max(-0.6, min(0.6, (note - 72) / 12.0))
                _add(left, right, tone, bar_start + slot * BEAT / 2, position,
                     0.5 * velocity)
        bar += bars
    assert bar == BARS
    return left, right
