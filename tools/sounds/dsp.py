"""Small, deterministic synthesis toolkit for the game's sounds (standard library only).

Signals are plain Python lists of floats at 44.1 kHz. Every source of noise takes an
explicit seed, so the same call always gives the same samples.
"""

import math
import random

SR = 44100
TWO_PI = 2.0 * math.pi


def samples(seconds):
    return int(round(seconds * SR))


def silence(seconds):
    return [0.0] * samples(seconds)


def midi(note):
    """Frequency of a MIDI note number (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def mix_into(dst, src, at_seconds=0.0, gain=1.0, wrap=False):
    """Adds src into dst starting at a time; with wrap, what overhangs the end continues
    at the start (used to render seamless loops)."""
    n = len(dst)
    start = samples(at_seconds)
    for i, v in enumerate(src):
        j = start + i
        if j >= n:
            if not wrap:
                break
            j %= n
        dst[j] += v * gain
    return dst


def scale(x, gain):
    return [v * gain for v in x]


def db(value):
    return 10.0 ** (value / 20.0)


# --- sources -----------------------------------------------------------------------

def mode(freq, decay, amp=1.0, seconds=None, phase=0.0):
    """One damped sinusoid: the building block of struck wood and glass. decay is the
    time constant in seconds (amplitude falls to 1/e)."""
    if seconds is None:
        seconds = decay * 9.0
    n = samples(seconds)
    w = TWO_PI * freq / SR
    k = 1.0 / (decay * SR)
    return [amp * math.exp(-i * k) * math.sin(i * w + phase) for i in range(n)]


def struck(freq, partials, seconds, amp=1.0):
    """A struck body: partials are (frequency ratio, amplitude, decay seconds)."""
    out = [0.0] * samples(seconds)
    for ratio, a, decay in partials:
        f = freq * ratio
        if f >= SR * 0.45:
            continue
        mix_into(out, mode(f, decay, a * amp, seconds))
    return out


def glide(f0, f1, seconds, amp=1.0, harmonics=((1, 1.0),), curve=1.0):
    """A tone whose pitch moves from f0 to f1 (exponentially), with fixed harmonics."""
    n = samples(seconds)
    out = [0.0] * n
    phase = 0.0
    ratio = f1 / f0
    for i in range(n):
        t = (i / max(1, n - 1)) ** curve
        f = f0 * ratio ** t
        phase += TWO_PI * f / SR
        v = 0.0
        for h, a in harmonics:
            v += a * math.sin(h * phase)
        out[i] = v * amp
    return out


def noise(seconds, seed):
    rng = random.Random(seed)
    return [rng.uniform(-1.0, 1.0) for _ in range(samples(seconds))]


def pluck(freq, seconds, seed, t60=1.5, brightness=0.5, amp=1.0):
    """Karplus-Strong string with a fractional-delay tuning allpass. brightness (0..1)
    sets how much of the initial noise burst survives the pre-filter: lower is softer."""
    n = samples(seconds)
    period = SR / freq
    # The loop delays by the line, minus half a sample for the two-point average (it
    # reads the newer neighbour), plus the allpass's delay d, kept within [0.5, 1.5).
    delay = int(period)
    frac = period - delay + 0.5
    c = (1.0 - frac) / (1.0 + frac)
    rng = random.Random(seed)
    line = [rng.uniform(-1.0, 1.0) for _ in range(delay)]
    # soften the excitation with a few passes of a one-pole lowpass
    a = 0.15 + 0.8 * brightness
    for _ in range(3):
        prev = 0.0
        for i in range(delay):
            prev = prev + a * (line[i] - prev)
            line[i] = prev
    mean = sum(line) / delay
    line = [v - mean for v in line]
    rho = 10.0 ** (-3.0 / (t60 * freq))
    out = [0.0] * n
    idx = 0
    ap_x = 0.0
    ap_y = 0.0
    for i in range(n):
        cur = line[idx]
        nxt = line[(idx + 1) % delay]
        avg = rho * 0.5 * (cur + nxt)
        # first-order allpass for the fractional part of the period
        y = c * avg + ap_x - c * ap_y
        ap_x = avg
        ap_y = y
        line[idx] = y
        out[i] = cur * amp
        idx = (idx + 1) % delay
    return out


# --- envelopes ---------------------------------------------------------------------

def envelope(x, points):
    """Multiplies x by a piecewise-linear envelope given as (seconds, level) pairs;
    before the first point and after the last the level holds."""
    out = list(x)
    n = len(out)
    pts = [(samples(t), lvl) for t, lvl in points]
    for i in range(min(n, pts[0][0])):
        out[i] *= pts[0][1]
    for (a, la), (b, lb) in zip(pts, pts[1:]):
        span = max(1, b - a)
        for i in range(max(0, a), min(n, b)):
            out[i] *= la + (lb - la) * (i - a) / span
    for i in range(max(0, pts[-1][0]), n):
        out[i] *= pts[-1][1]
    return out


def fade(x, in_ms=2.0, out_ms=5.0):
    """Raised-cosine fades, so no clip starts or stops with a step."""
    out = list(x)
    n = len(out)
    fi = min(n, samples(in_ms / 1000.0))
    fo = min(n, samples(out_ms / 1000.0))
    for i in range(fi):
        out[i] *= 0.5 - 0.5 * math.cos(math.pi * i / fi)
    for i in range(fo):
        out[n - 1 - i] *= 0.5 - 0.5 * math.cos(math.pi * i / fo)
    return out


def trim_tail(x, floor_db=-70.0, min_seconds=0.05):
    """Cuts the silent end of a clip (below floor relative to its peak)."""
    peak = max((abs(v) for v in x), default=0.0)
    if peak == 0.0:
        return x
    floor = peak * db(floor_db)
    end = len(x)
    while end > samples(min_seconds) and abs(x[end - 1]) < floor:
        end -= 1
    return x[:end]


# --- filters -----------------------------------------------------------------------

def biquad_coeffs(kind, freq, q=0.7071, gain_db=0.0):
    """RBJ cookbook biquad, normalised (b0, b1, b2, a1, a2)."""
    w = TWO_PI * freq / SR
    cw = math.cos(w)
    sw = math.sin(w)
    alpha = sw / (2.0 * q)
    if kind == "lowpass":
        b = ((1 - cw) / 2, 1 - cw, (1 - cw) / 2)
        a = (1 + alpha, -2 * cw, 1 - alpha)
    elif kind == "highpass":
        b = ((1 + cw) / 2, -(1 + cw), (1 + cw) / 2)
        a = (1 + alpha, -2 * cw, 1 - alpha)
    elif kind == "bandpass":
        b = (alpha, 0.0, -alpha)
        a = (1 + alpha, -2 * cw, 1 - alpha)
    elif kind == "highshelf":
        big_a = 10.0 ** (gain_db / 40.0)
        sq = 2.0 * math.sqrt(big_a) * alpha
        b = (big_a * ((big_a + 1) + (big_a - 1) * cw + sq),
             -2 * big_a * ((big_a - 1) + (big_a + 1) * cw),
             big_a * ((big_a + 1) + (big_a - 1) * cw - sq))
        a = ((big_a + 1) - (big_a - 1) * cw + sq,
             2 * ((big_a - 1) - (big_a + 1) * cw),
             (big_a + 1) - (big_a - 1) * cw - sq)
    else:
        raise ValueError("unknown filter kind: " + kind)
    return (b[0] / a[0], b[1] / a[0], b[2] / a[0], a[1] / a[0], a[2] / a[0])


def biquad(x, kind, freq, q=0.7071, gain_db=0.0):
    return _filter(x, biquad_coeffs(kind, freq, q, gain_db))


def sweep_bandpass(x, f0, f1, q=1.2, block=32):
    """Band-pass whose centre moves exponentially from f0 to f1 over the signal."""
    n = len(x)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    for start in range(0, n, block):
        t = start / max(1, n - 1)
        b0, b1, b2, a1, a2 = biquad_coeffs("bandpass", f0 * (f1 / f0) ** t, q)
        for i in range(start, min(n, start + block)):
            v = x[i]
            y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
            x2, x1 = x1, v
            y2, y1 = y1, y
            out[i] = y
    return out


# --- measuring ---------------------------------------------------------------------

def _k_shelf_coeffs():
    # The loudness meter's pre-filter, in the parametrisation that reproduces the
    # published 48 kHz coefficients exactly and carries over to other rates.
    f0, q, gain = 1681.974450955533, 0.7071752369554196, 3.999843853973347
    vh = 10.0 ** (gain / 20.0)
    vb = vh ** 0.4996667741545416
    k = math.tan(math.pi * f0 / SR)
    a0 = 1.0 + k / q + k * k
    return ((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0,
            (vh - vb * k / q + k * k) / a0, 2.0 * (k * k - 1.0) / a0,
            (1.0 - k / q + k * k) / a0)


def _filter(x, coeffs):
    b0, b1, b2, a1, a2 = coeffs
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(x)
    for i, v in enumerate(x):
        y = b0 * v + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, v
        y2, y1 = y1, y
        out[i] = y
    return out


def k_weighted(x):
    """The two-stage K filter of loudness metering."""
    return biquad(_filter(x, _k_shelf_coeffs()), "highpass", 38.13547087602444,
                  0.5003270373238773)


def short_term_loudness(channels, window=0.2, hop=0.01):
    """Loudest window of K-weighted energy, in LUFS. Effects are short, so a 200 ms
    window (close to the ear's own integration time) stands for how loud they sound."""
    weighted = [k_weighted(c) for c in channels]
    n = len(weighted[0])
    win = samples(window)
    step = max(1, samples(hop))
    best = 1e-12
    power = [sum(w[i] * w[i] for w in weighted) for i in range(n)]
    prefix = [0.0]
    for p in power:
        prefix.append(prefix[-1] + p)
    for start in range(0, max(1, n - win + 1), step):
        end = min(n, start + win)
        best = max(best, (prefix[end] - prefix[start]) / win)
    return -0.691 + 10.0 * math.log10(best)


def integrated_loudness(channels, block=0.4, overlap=0.75):
    """Gated integrated loudness (absolute gate -70 LUFS, relative gate -10 LU)."""
    weighted = [k_weighted(c) for c in channels]
    n = len(weighted[0])
    size = samples(block)
    step = max(1, int(size * (1.0 - overlap)))
    prefix = [0.0]
    for i in range(n):
        prefix.append(prefix[-1] + sum(w[i] * w[i] for w in weighted))
    blocks = [(prefix[s + size] - prefix[s]) / size for s in range(0, n - size + 1, step)]

    def lufs(p):
        return -0.691 + 10.0 * math.log10(max(p, 1e-12))

    gated = [p for p in blocks if lufs(p) > -70.0]
    if not gated:
        return -70.0
    rel = lufs(sum(gated) / len(gated)) - 10.0
    gated = [p for p in gated if lufs(p) > rel]
    return lufs(sum(gated) / len(gated))


def peak(channels):
    return max(max((abs(v) for v in c), default=0.0) for c in channels)
