"""Recipes for the sound effects. Each function returns one mono clip (a list of floats,
unnormalised); make_sounds.py levels, fades and encodes them.

The palette: soft wooden knocks for the board and the buttons, glass-like bells in
C major for rewards (the same key as the music loop), no harsh square waves.
"""

import dsp
from dsp import midi, mix_into, struck

# Partial sets: (frequency ratio, amplitude, decay in seconds).
WOOD = ((1.0, 1.0, 0.030), (2.31, 0.42, 0.016), (3.87, 0.20, 0.009), (5.62, 0.09, 0.005))
SMALL_WOOD = ((1.0, 1.0, 0.014), (2.47, 0.35, 0.007), (4.1, 0.12, 0.004))
GLASS = ((1.0, 1.0, 0.55), (2.0, 0.22, 0.30), (3.01, 0.08, 0.16), (4.17, 0.10, 0.09),
         (6.3, 0.035, 0.05))
COIN = ((1.0, 1.0, 0.22), (2.0, 0.30, 0.14), (2.76, 0.20, 0.08), (5.40, 0.06, 0.04))


def _contact(seconds, seed, cutoff, amp):
    """The brief noisy 'tick' at the moment two hard surfaces touch."""
    burst = dsp.noise(seconds, seed)
    burst = dsp.biquad(dsp.biquad(burst, "lowpass", cutoff), "highpass", 300.0)
    n = len(burst)
    return [v * amp * (1.0 - i / n) ** 3 for i, v in enumerate(burst)]


def _bell(note, seconds, amp=1.0, partials=GLASS, attack_ms=1.5):
    """A struck glass note that dies away within its clip: decays are shortened to fit
    the length, the last third fades out, and partials above 11 kHz are left out so
    the top stays soft."""
    freq = midi(note)
    fitted = tuple((r, a, min(d, seconds / 4.5)) for r, a, d in partials if freq * r < 11000.0)
    tone = struck(freq, fitted, seconds, amp)
    tone = dsp.envelope(tone, ((seconds * 0.66, 1.0), (seconds, 0.0)))
    return dsp.fade(tone, attack_ms, 0.0)


def slide():
    """A bar settles on its new cell: a wooden knock and a faint second settle tap."""
    out = dsp.silence(0.16)
    mix_into(out, struck(640.0, WOOD, 0.15))
    mix_into(out, _contact(0.004, 11, 3500.0, 0.35))
    mix_into(out, struck(700.0, WOOD, 0.12), 0.028, 0.16)
    return dsp.biquad(out, "lowpass", 5000.0)


def blocked():
    """A bar pressed against its neighbour: a dull, low bump."""
    out = dsp.silence(0.12)
    mix_into(out, struck(200.0, ((1.0, 1.0, 0.035), (2.2, 0.3, 0.015), (3.4, 0.1, 0.008)),
                         0.12))
    mix_into(out, _contact(0.006, 12, 1200.0, 0.2))
    return dsp.biquad(out, "lowpass", 1500.0)


def _whoosh(seconds, seed, f0, f1, peak_at):
    air = dsp.noise(seconds, seed)
    air = dsp.sweep_bandpass(air, f0, f1, q=1.4)
    air = dsp.sweep_bandpass(air, f0 * 1.1, f1 * 1.1, q=0.9)
    return dsp.envelope(air, ((0.0, 0.0), (peak_at, 1.0), (seconds, 0.0)))


def exit_whoosh():
    """The red bar slides out through the gate: rising air with a soft wooden rumble."""
    out = _whoosh(0.34, 21, 380.0, 2600.0, 0.19)
    rumble = dsp.biquad(dsp.noise(0.30, 22), "lowpass", 260.0)
    rumble = dsp.envelope(rumble, ((0.0, 0.0), (0.05, 1.0), (0.30, 0.0)))
    mix_into(out, rumble, 0.0, 0.5)
    return out


def end_level():
    """The level is won: a bright rising arpeggio over the exit whoosh."""
    out = dsp.silence(1.5)
    mix_into(out, exit_whoosh(), 0.0, 0.35)
    for i, note in enumerate((72, 76, 79, 84, 88)):
        at = 0.05 + i * 0.085
        mix_into(out, _bell(note + 12, 1.5 - at, 0.5 + 0.08 * i), at)
    # a soft octave-lower bed under the last note so the chord rings warm
    mix_into(out, _bell(72, 1.1, 0.35, ((1.0, 1.0, 0.45), (2.0, 0.2, 0.25))), 0.39)
    return out


def star(index):
    """One note per star, rising along the major chord: E6, G6, C7."""
    note = (88, 91, 96)[index]
    out = _bell(note, 0.42, 1.0)
    # the third star gets a faint upper fifth for extra sparkle
    if index == 2:
        mix_into(out, _bell(note + 7, 0.3, 0.18), 0.012)
    return out


def button():
    """A light tap on a pane: short, bright and glassy-wooden."""
    out = struck(1480.0, SMALL_WOOD, 0.08)
    mix_into(out, _contact(0.002, 31, 6000.0, 0.25))
    return out


def back_button():
    """Like the button, but a lower tap that drops in pitch: going back."""
    out = dsp.glide(1180.0, 860.0, 0.07, 1.0, ((1, 1.0), (2.47, 0.25)))
    out = dsp.envelope(out, ((0.0, 1.0), (0.012, 0.55), (0.07, 0.0)))
    mix_into(out, _contact(0.002, 32, 5000.0, 0.25))
    return out


def popup_open():
    """A card appears: a soft rising bloop."""
    out = dsp.glide(360.0, 760.0, 0.16, 1.0, ((1, 1.0), (2, 0.12)), curve=0.6)
    return dsp.envelope(out, ((0.0, 0.0), (0.008, 1.0), (0.07, 0.6), (0.16, 0.0)))


def wheel_ticks():
    """The spinning wheel: a seamless loop of four pointer clicks, 90 ms apart, each a
    touch different so the loop does not sound like a machine."""
    period = 0.09
    out = [0.0] * dsp.samples(4 * period)
    for i, (pitch, amp) in enumerate(((1.0, 1.0), (0.96, 0.8), (1.03, 0.92), (0.98, 0.78))):
        at = period * (i + 0.5)
        tick = struck(1750.0 * pitch, ((1.0, 1.0, 0.008), (1.83, 0.4, 0.005), (3.1, 0.12, 0.003)),
                      0.06, amp)
        tick = dsp.fade(tick, 0.4, 0.0)
        mix_into(tick, _contact(0.0015, 40 + i, 3500.0, 0.25 * amp))
        mix_into(out, tick, at, 1.0, wrap=True)
    return dsp.biquad(out, "lowpass", 6000.0)


def money():
    """Coins gained: two quick bright notes, B5 then E6."""
    out = dsp.silence(0.4)
    mix_into(out, _bell(83, 0.14, 0.9, COIN, 1.0))
    mix_into(out, _bell(88, 0.325, 1.0, COIN, 1.0), 0.075)
    return out


def wheel_win():
    """A prize on the wheel: a quick pick-up and a rolled chord."""
    out = dsp.silence(1.0)
    mix_into(out, _bell(79, 0.2, 0.6), 0.0)
    mix_into(out, _bell(84, 0.2, 0.7), 0.09)
    for i, note in enumerate((84, 88, 91, 96)):
        at = 0.18 + i * 0.018
        mix_into(out, _bell(note, 1.0 - at, 0.45), at)
    return out


def rank_up():
    """A new rank: a fast rising arpeggio that lands on a long high C."""
    out = dsp.silence(0.8)
    for i, note in enumerate((79, 84, 88, 91)):
        mix_into(out, _bell(note, 0.25, 0.55), i * 0.065)
    mix_into(out, _bell(96, 0.8 - 0.26, 0.8), 0.26)
    return out


def hint():
    """A hint: three soft sparkles climbing the pentatonic scale."""
    out = dsp.silence(0.36)
    sparkle = ((1.0, 1.0, 0.09), (2.0, 0.15, 0.05), (4.2, 0.05, 0.02))
    for i, note in enumerate((93, 96, 100)):
        mix_into(out, _bell(note, 0.36 - i * 0.055, 0.6 + 0.1 * i, sparkle), i * 0.055)
    return out


def undo():
    """A move taken back: a short falling swish and a lower wooden knock."""
    out = dsp.silence(0.2)
    swish = dsp.glide(900.0, 480.0, 0.09, 0.45, ((1, 1.0), (2, 0.2)))
    swish = dsp.envelope(swish, ((0.0, 0.0), (0.03, 1.0), (0.09, 0.0)))
    mix_into(out, swish)
    mix_into(out, struck(520.0, WOOD, 0.12), 0.08)
    mix_into(out, _contact(0.004, 51, 3000.0, 0.3), 0.08)
    return dsp.biquad(out, "lowpass", 4500.0)


def error():
    """Not possible (not enough coins): two soft low notes, the second lower."""
    out = dsp.silence(0.3)
    body = ((1.0, 1.0, 0.06), (2.0, 0.25, 0.03), (3.0, 0.06, 0.015))
    mix_into(out, dsp.fade(struck(midi(64), body, 0.12), 3.0, 6.0))
    mix_into(out, dsp.fade(struck(midi(61), body, 0.17), 3.0, 0.0), 0.13)
    return dsp.biquad(out, "lowpass", 2000.0)
