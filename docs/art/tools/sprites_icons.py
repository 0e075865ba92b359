"""Icons: 64 px canvas, white on transparent, strokes 5..8 px."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from palette import C  # noqa: E402
from svg import Svg, f, rrect_d, circle_d, poly_d, star_pts, arc_pt, arc_d  # noqa: E402,F401
from sprites_common import (INK, TRAY, PANEL, PANEL_RIM, PANEL_LIP, SHADOW_A, T_FACE, T_RIM,  # noqa: E402,F401
                            T_LIP, ROOT, save, raised)

# Icons (64 px canvas, white, strokes 5..8 px) ----------------------------------------

W8, W6, W5 = 8, 6, 5


def circ_arrow(s, cx, cy, r, a0, a1, sw=7, head=9):
    """Arc from a0 to a1 degrees (screen angles, clockwise positive) with a head at a1."""
    s.path(arc_d(cx, cy, r, a0, a1), None, stroke="#FFFFFF", sw=sw)
    ex, ey = arc_pt(cx, cy, r, a1)
    d = 1 if a1 > a0 else -1
    t = math.radians(a1)
    tx, ty = -math.sin(t) * d, math.cos(t) * d      # direction of travel
    nx, ny = math.cos(t), math.sin(t)                # outward normal
    tip = (ex + tx * head * 0.9, ey + ty * head * 0.9)
    b1 = (ex + nx * head - tx * head * 0.35, ey + ny * head - ty * head * 0.35)
    b2 = (ex - nx * head - tx * head * 0.35, ey - ny * head - ty * head * 0.35)
    s.path(poly_d([tip, b1, b2]), stroke="#FFFFFF", sw=3)


def speaker(s):
    s.path(poly_d([(8, 25), (18, 25), (31, 13), (31, 51), (18, 39), (8, 39)]), stroke="#FFFFFF", sw=4)


def notes(s):
    s.path("M26 46V17L53 10V40", None, stroke="#FFFFFF", sw=W5)
    s.path(poly_d([(26, 14), (53, 7), (53, 17), (26, 24)]), stroke="#FFFFFF", sw=2)
    s.ellipse(19, 46, 8.5, 7, extra=' transform="rotate(-20 19 46)"')
    s.ellipse(46, 40, 8.5, 7, extra=' transform="rotate(-20 46 40)"')


def gear_d(cx, cy, ro, ri, n=8, tooth=0.42):
    pts = []
    step = 360.0 / n
    for i in range(n):
        a = i * step
        h = step * tooth / 2
        for ang, r in ((a - step / 2 + h * 0.55, ri), (a - h, ro), (a + h, ro), (a + step / 2 - h * 0.55, ri)):
            pts.append(arc_pt(cx, cy, r, ang - 90))
    return poly_d(pts)


ICONS = {}


def icon(name, note=""):
    def deco(fn):
        ICONS[name] = (fn, note)
        return fn
    return deco


@icon("back")
def _(s):
    s.path("M50 32H15M29 16L13 32L29 48", None, stroke="#FFFFFF", sw=W8)


@icon("next")
def _(s):
    s.path("M14 32H49M35 16L51 32L35 48", None, stroke="#FFFFFF", sw=W8)


@icon("pause")
def _(s):
    s.rrect(15, 13, 12, 38, 5)
    s.rrect(37, 13, 12, 38, 5)


@icon("play")
def _(s):
    s.path(poly_d([(22, 14), (50, 32), (22, 50)]), stroke="#FFFFFF", sw=W6)


@icon("skip", "Skip the level (pause screen).")
def _(s):
    s.path(poly_d([(12, 16), (36, 32), (12, 48)]), stroke="#FFFFFF", sw=W5)
    s.rrect(42, 13, 10, 38, 4)


@icon("restart")
def _(s):
    circ_arrow(s, 32, 33, 19, 70, 330)


@icon("replay")
def _(s):
    circ_arrow(s, 32, 33, 20, 110, -150)
    s.path(poly_d([(28, 25), (40, 33), (28, 41)]), stroke="#FFFFFF", sw=4)


@icon("undo")
def _(s):
    s.path("M18 24H38A13 13 0 0 1 38 50H26", None, stroke="#FFFFFF", sw=W8)
    s.path(poly_d([(27, 13), (14, 24), (27, 35)]), stroke="#FFFFFF", sw=4)


@icon("hint", "Light bulb.")
def _(s):
    s.path("M32 13A15 15 0 0 1 41 40V43H23V40A15 15 0 0 1 32 13Z", stroke="#FFFFFF", sw=2)
    s.rrect(23, 46, 18, 5, 2.5)
    s.rrect(26, 54, 12, 5, 2.5)
    for a in (-150, -30, 180, 0):
        x0, y0 = arc_pt(32, 28, 21, a)
        x1, y1 = arc_pt(32, 28, 27, a)
        s.line(x0, y0, x1, y1, sw=W5)


@icon("video", "Rewarded video: a camera with a play mark.")
def _(s):
    s.path(rrect_d(6, 17, 36, 30, 7) + poly_d([(19, 24), (30, 32), (19, 40)]), evenodd=True)
    s.path(poly_d([(45, 27), (57, 19), (57, 45), (45, 37)]), stroke="#FFFFFF", sw=4)


@icon("settings", "Gear.")
def _(s):
    s.path(gear_d(32, 32, 27, 20) + circle_d(32, 32, 8, ccw=True), stroke="#FFFFFF", sw=3, evenodd=True)


@icon("statistics", "Bar chart.")
def _(s):
    s.rrect(9, 34, 12, 20, 4)
    s.rrect(26, 22, 12, 32, 4)
    s.rrect(43, 10, 12, 44, 4)


@icon("leaderboards", "Podium with a star.")
def _(s):
    s.rrect(6, 34, 16, 22, 3)
    s.rrect(24, 24, 16, 32, 3)
    s.rrect(42, 40, 16, 16, 3)
    s.path(poly_d(star_pts(32, 12, 9, 4)), stroke="#FFFFFF", sw=2)


@icon("wheel", "Prize wheel.")
def _(s):
    s.circle(32, 35, 20, None, stroke="#FFFFFF", sw=W6)
    for a in (0, 45, 90, 135):
        x0, y0 = arc_pt(32, 35, 19, a)
        x1, y1 = arc_pt(32, 35, -19, a)
        s.line(x0, y0, x1, y1, sw=4)
    s.circle(32, 35, 6)
    s.path(poly_d([(24, 5), (40, 5), (32, 16)]), stroke="#FFFFFF", sw=3)


@icon("home")
def _(s):
    s.path("M15 31V49A5 5 0 0 0 20 54H27V43A5 5 0 0 1 37 43V54H44A5 5 0 0 0 49 49V31L32 17Z")
    s.path("M8 31L32 11L56 31", None, stroke="#FFFFFF", sw=W6)


@icon("share")
def _(s):
    s.path("M19 32L45 17M19 32L45 47", None, stroke="#FFFFFF", sw=W5)
    for x, y in ((45, 16), (18, 32), (45, 48)):
        s.circle(x, y, 8)


@icon("sound_on")
def _(s):
    speaker(s)
    s.path(arc_d(33, 32, 10, -45, 45), None, stroke="#FFFFFF", sw=W5)
    s.path(arc_d(33, 32, 20, -45, 45), None, stroke="#FFFFFF", sw=W5)


@icon("sound_off")
def _(s):
    speaker(s)
    s.path("M41 25L55 39M55 25L41 39", None, stroke="#FFFFFF", sw=W5)


@icon("music_on")
def _(s):
    notes(s)


@icon("music_off")
def _(s):
    notes(s)
    s.line(9, 8, 56, 55, sw=W6)


@icon("language", "Globe.")
def _(s):
    s.circle(32, 32, 23, None, stroke="#FFFFFF", sw=W5)
    s.ellipse(32, 32, 9.5, 23, None, stroke="#FFFFFF", sw=4)
    s.line(10, 32, 54, 32, sw=4)
    s.line(14, 21, 50, 21, sw=4)
    s.line(14, 43, 50, 43, sw=4)


@icon("close")
def _(s):
    s.path("M17 17L47 47M47 17L17 47", None, stroke="#FFFFFF", sw=W8)


@icon("check")
def _(s):
    s.path("M13 34L26 47L51 19", None, stroke="#FFFFFF", sw=W8)


@icon("plus")
def _(s):
    s.path("M32 13V51M13 32H51", None, stroke="#FFFFFF", sw=W8)


@icon("info")
def _(s):
    s.circle(32, 32, 24, None, stroke="#FFFFFF", sw=W5)
    s.circle(32, 20, 4.5)
    s.line(32, 30, 32, 45, sw=7)


@icon("rate", "Star, for the rate screen.")
def _(s):
    s.path(poly_d(star_pts(32, 34, 26, 11.5)), stroke="#FFFFFF", sw=5)


@icon("heart", "Follow us.")
def _(s):
    s.path("M32 52C18 42 8 34 8 23A11 11 0 0 1 32 17A11 11 0 0 1 56 23C56 34 46 42 32 52Z",
           stroke="#FFFFFF", sw=3)


@icon("store", "Shopping cart.")
def _(s):
    s.path("M5 12H13L20 40H49", None, stroke="#FFFFFF", sw=W5)
    s.path(poly_d([(15, 18), (56, 18), (51, 34), (19, 34)]), stroke="#FFFFFF", sw=4)
    s.circle(24, 50, 5.5)
    s.circle(45, 50, 5.5)


@icon("mail", "Feedback mail.")
def _(s):
    s.rrect(8, 15, 48, 34, 7, None, stroke="#FFFFFF", sw=W5)
    s.path("M11 19L32 35L53 19", None, stroke="#FFFFFF", sw=W5)


@icon("privacy", "Shield with a check.")
def _(s):
    s.path("M32 8L52 15V31C52 43 43 51 32 56C21 51 12 43 12 31V15Z", None, stroke="#FFFFFF", sw=W5)
    s.path("M22 32L29 39L42 25", None, stroke="#FFFFFF", sw=W5)


@icon("cup", "Trophy cup of the first place on a leaderboard; tint with the palette's yellow.")
def _(s):
    s.path("M18 10H46V24C46 33 40 39 32 39C24 39 18 33 18 24Z", stroke="#FFFFFF", sw=2)
    s.path("M18 15H10V20C10 27 15 31 20 31M46 15H54V20C54 27 49 31 44 31", None, stroke="#FFFFFF", sw=W5)
    s.rrect(28, 38, 8, 10, 2)
    s.rrect(19, 47, 26, 8, 3)


def icons():
    for name, (fn, note) in ICONS.items():
        s = Svg(64, 64)
        fn(s)
        save("Icons/icon_%s.svg" % name, s, "56 x 56", "40 x 40", "white; tint freely", None, note)
