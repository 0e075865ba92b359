#!/usr/bin/env python3
"""Generates every sound effect and the music loop of the game, the same bytes every run.

    tools/sounds/make_sounds.py            # writes resources/Sounds/*.ogg, resources/Music/*.ogg
    tools/sounds/make_sounds.py --check    # renders into a temporary folder, compares bytes
    tools/sounds/make_sounds.py --report   # lengths, sizes, peaks and loudness of the files
    tools/sounds/make_sounds.py --only Slide,Money --out /tmp/try

Needs Python 3 and sox with its Ogg Vorbis format (Debian: sox libsox-fmt-all).
"""

import argparse
import array
import hashlib
import math
import os
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True  # keep the source tree free of __pycache__
sys.path.insert(0, HERE)

import dsp  # noqa: E402
import effects  # noqa: E402
import music  # noqa: E402

REPO = os.path.normpath(os.path.join(HERE, "..", ".."))

# Levels. Effects are matched on their loudest 200 ms (K-weighted), then offset by their
# clip's trim below; no effect peaks above the ceiling, which leaves room for the
# encoder's overshoot. The music sits well under the effects.
EFFECT_LUFS = -16.0
MUSIC_LUFS = -25.0
PEAK_CEILING_DB = -3.0
EFFECT_QUALITY = "4"
MUSIC_QUALITY = "2"
LEAD_IN = 0.003


class Clip:
    def __init__(self, name, recipe, trim_db, where, loop=False):
        self.name = name
        self.recipe = recipe
        self.trim_db = trim_db
        self.where = where
        self.loop = loop


# Names follow the game's clip fields and SoundType values; the rest are extra clips
# for places that play a clip of their own choosing.
CLIPS = (
    Clip("Slide", effects.slide, 0.0, "Sound.Slide: a drag that moved a bar to a new cell"),
    Clip("EndLevel", effects.end_level, 0.0,
         "Sound.EndLevel: the red bar leaves through the gate (win)"),
    Clip("Star1", lambda: effects.star(0), -1.0, "Sound.Star1: first star on level clear"),
    Clip("Star2", lambda: effects.star(1), -1.0, "Sound.Star2: second star on level clear"),
    Clip("Star3", lambda: effects.star(2), -1.0, "Sound.Star3: third star on level clear"),
    Clip("Button", effects.button, -3.0,
         "SoundType.Button: every button click (PlaySoundButton default, volume 0.7); "
         "also the SoundController's default clip"),
    Clip("BackButton", effects.back_button, -3.0,
         "SoundType.BackButton: back and close buttons (PlaySoundButton)"),
    Clip("Wheel", effects.wheel_ticks, -6.0,
         "SoundType.Wheel: looped while the daily wheel spins", loop=True),
    Clip("Money", effects.money, 0.0,
         "SoundType.Money: coins won on the daily wheel (volume 0.6)"),
    Clip("RankUp", effects.rank_up, 0.0, "SoundType.RankUp: a new rank"),
    Clip("Blocked", effects.blocked, -6.0, "extra: a dragged bar pushed against its limit"),
    Clip("Exit", effects.exit_whoosh, -2.0,
         "extra: the red bar's exit on its own (EndLevel already contains it)"),
    Clip("WheelWin", effects.wheel_win, 0.0, "extra: a wheel prize fanfare"),
    Clip("Hint", effects.hint, -1.0, "extra: a hint is granted"),
    Clip("Undo", effects.undo, -2.0, "extra: a move taken back"),
    Clip("Error", effects.error, -3.0, "extra: not enough coins, or not possible"),
    Clip("PopupOpen", effects.popup_open, -4.0, "extra: a message card or popup opens"),
)

MUSIC = (("Default", "MusicType.Default: MusicController, from start-up, looped"),)


def _raw_args(channels):
    endian = "-L" if sys.byteorder == "little" else "-B"
    return ["-t", "raw", "-e", "floating-point", "-b", "32", endian, "-r", str(dsp.SR),
            "-c", str(channels)]


def _write_raw(path, channels):
    frames = array.array("f")
    if len(channels) == 1:
        frames.extend(channels[0])
    else:
        for frame in zip(*channels):
            frames.extend(frame)
    with open(path, "wb") as f:
        f.write(frames.tobytes())


def _read_raw(path, count):
    frames = array.array("f")
    with open(path, "rb") as f:
        frames.frombytes(f.read())
    return [list(frames[c::count]) for c in range(count)]


def _sox(args):
    # -R: sox's own random numbers (the Ogg stream serial) start from a fixed seed;
    # -D: no dither. Both are needed for byte-identical output.
    subprocess.run(["sox", "-R", "-D", "-V1"] + args, check=True)


def _level(channels, target_lufs, measure):
    loudness = measure(channels)
    gain_db = target_lufs - loudness
    top = dsp.peak(channels)
    if top > 0.0:
        gain_db = min(gain_db, PEAK_CEILING_DB - 20.0 * math.log10(top))
    g = dsp.db(gain_db)
    return [[v * g for v in c] for c in channels]


def make_effect(clip, out_dir, work):
    x = clip.recipe()
    if not clip.loop:
        # 3 ms of lead-in give the encoder's pre-echo room, so the file itself starts
        # at (almost) zero instead of part-way into the attack.
        x = dsp.silence(LEAD_IN) + dsp.fade(dsp.trim_tail(x), 1.0, 6.0)
    (x,) = _level([x], EFFECT_LUFS + clip.trim_db, dsp.short_term_loudness)
    raw = os.path.join(work, clip.name + ".f32")
    _write_raw(raw, [x])
    _sox(_raw_args(1) + [raw, "-C", EFFECT_QUALITY, os.path.join(out_dir, clip.name + ".ogg")])


def make_music(name, out_dir, work):
    left, right = music.render()
    n = len(left)
    # Two copies through the filters and the reverb; the second copy has the first
    # one's tail in it, exactly as when the loop repeats.
    dry = os.path.join(work, name + ".dry.f32")
    wet = os.path.join(work, name + ".wet.f32")
    _write_raw(dry, [left + left, right + right])
    _sox(_raw_args(2) + [dry] + _raw_args(2) + [wet, "highpass", "35", "lowpass", "6500",
                                                "reverb", "50", "60", "90", "100", "12", "-5",
                                                "trim", "%ds" % n, "%ds" % n])
    channels = _level(_read_raw(wet, 2), MUSIC_LUFS, dsp.integrated_loudness)
    _write_raw(wet, channels)
    _sox(_raw_args(2) + [wet, "-C", MUSIC_QUALITY, os.path.join(out_dir, name + ".ogg")])


def generate(root, only=None):
    sounds = os.path.join(root, "resources", "Sounds")
    tracks = os.path.join(root, "resources", "Music")
    os.makedirs(sounds, exist_ok=True)
    os.makedirs(tracks, exist_ok=True)
    with tempfile.TemporaryDirectory() as work:
        for clip in CLIPS:
            if only is None or clip.name in only:
                make_effect(clip, sounds, work)
                print("made", os.path.join(sounds, clip.name + ".ogg"))
        for name, _ in MUSIC:
            if only is None or name in only:
                make_music(name, tracks, work)
                print("made", os.path.join(tracks, name + ".ogg"))


def _files(root):
    for clip in CLIPS:
        yield clip.name, os.path.join(root, "resources", "Sounds", clip.name + ".ogg"), clip.where
    for name, where in MUSIC:
        yield name, os.path.join(root, "resources", "Music", name + ".ogg"), where


def _digest(path):
    with open(path, "rb") as f:
        return hashlib.sha256(f.read()).hexdigest()


def check(root):
    """Renders everything afresh and compares it byte for byte with root's files."""
    fresh = tempfile.mkdtemp(prefix="bars-sounds-")
    try:
        generate(fresh)
        bad = 0
        for (name, ours, _), (_, theirs, _) in zip(_files(root), _files(fresh)):
            if not os.path.exists(ours) or _digest(ours) != _digest(theirs):
                print("differs:", name)
                bad += 1
        print("all files identical" if bad == 0 else "%d file(s) differ" % bad)
        return 0 if bad == 0 else 1
    finally:
        shutil.rmtree(fresh)


def _decode(path):
    out = subprocess.run(["sox", "-V1", path] + _raw_args(1 if "Sounds" in path else 2) + ["-"],
                         check=True, capture_output=True).stdout
    frames = array.array("f")
    frames.frombytes(out)
    count = 1 if "Sounds" in path else 2
    return [list(frames[c::count]) for c in range(count)]


def report(root):
    print("| Clip | File | Length | Size | Peak dBFS | Loudness LUFS |")
    print("|---|---|---|---|---|---|")
    for name, path, _ in _files(root):
        if not os.path.exists(path):
            print("| %s | missing | | | | |" % name)
            continue
        channels = _decode(path)
        seconds = len(channels[0]) / dsp.SR
        top = 20.0 * math.log10(max(dsp.peak(channels), 1e-9))
        if len(channels) == 1:
            loud = dsp.short_term_loudness(channels)
        else:
            loud = dsp.integrated_loudness(channels)
        rel = os.path.relpath(path, root)
        print("| %s | %s | %.3f s | %.1f KB | %.1f | %.1f |" % (
            name, rel, seconds, os.path.getsize(path) / 1024.0, top, loud))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=REPO, help="root to write resources/ under")
    parser.add_argument("--only", help="comma-separated clip names")
    parser.add_argument("--check", action="store_true", help="compare a fresh render")
    parser.add_argument("--report", action="store_true", help="measure the files")
    args = parser.parse_args()
    if shutil.which("sox") is None:
        sys.exit("sox not found: apt-get install sox libsox-fmt-all")
    if args.check:
        return check(args.out)
    if args.report:
        report(args.out)
        return 0
    generate(args.out, set(args.only.split(",")) if args.only else None)
    return 0


if __name__ == "__main__":
    sys.exit(main())
