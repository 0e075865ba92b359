"""Stars, lock, coin, package icons and the daily wheel."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from palette import C  # noqa: E402
from svg import Svg, f, rrect_d, circle_d, poly_d, star_pts, arc_pt, arc_d  # noqa: E402,F401
from sprites_common import (INK, TRAY, PANEL, PANEL_RIM, PANEL_LIP, SHADOW_A, T_FACE, T_RIM,  # noqa: E402,F401
                            T_LIP, ROOT, save, raised)

# Items: stars, lock, coin, package icons ---------------------------------------------

def rstar(s, cx, cy, ro, ri, fill, sw, opacity=None):
    s.path(poly_d(star_pts(cx, cy, ro, ri)), fill, opacity=opacity, stroke=fill if fill.startswith("#") else None,
           sw=sw, sop=opacity)


def items():
    s = Svg(64, 64)
    rstar(s, 32, 36, 27, 12.5, T_LIP, 6)
    rstar(s, 32, 33, 27, 12.5, T_FACE, 6)
    s.ellipse(24, 24, 6, 4, "#FFFFFF", extra=' transform="rotate(-35 24 24)"')
    save("Items/star.svg", s, "36 x 36", "28 x 28", "Yellow Normal (earned) / Gray Normal (missing)",
         None, "Tintable star for level tiles and package cards.")

    s = Svg(128, 128)
    rstar(s, 64, 76, 56, 26, "#000000", 12, opacity=0.28)
    rstar(s, 64, 70, 56, 26, C("Orange"), 12)
    rstar(s, 64, 64, 56, 26, s.lin(0, 10, 0, 110, [(0, C("Yellow", "Light"), 1), (0.6, C("Yellow"), 1),
                                                   (1, "#F7B81C", 1)]), 0)
    s.path(poly_d(star_pts(64, 64, 56, 26)), None, stroke=C("Yellow"), sw=12)
    s.path(poly_d(star_pts(64, 64, 56, 26)), s.lin(0, 10, 0, 110, [(0, C("Yellow", "Light"), 1),
                                                                   (0.6, C("Yellow"), 1), (1, "#F7B81C", 1)]))
    s.ellipse(46, 42, 11, 7, "#FFFFFF", 0.75, extra=' transform="rotate(-35 46 42)"')
    save("Items/star_full.svg", s, "120 x 120", "48 x 48", "none", None, "Earned star of the level-clear card.")

    s = Svg(128, 128)
    s.path(poly_d(star_pts(64, 66, 56, 26)), "#000000", 0.30, stroke="#000000", sw=12, sop=0.30)
    s.path(poly_d(star_pts(64, 68, 50, 23)), "#FFFFFF", 0.05, stroke="#FFFFFF", sw=8, sop=0.05)
    save("Items/star_empty.svg", s, "120 x 120", "48 x 48", "none", None, "Empty star slot (on panels).")

    s = Svg(64, 64)
    s.path("M21 30V22A11 11 0 0 1 43 22V30", None, stroke="#FFFFFF", sw=7)
    s.path(rrect_d(12, 28, 40, 30, 8) + "M32 36A5.5 5.5 0 0 1 35 46L36 51H28L29 46A5.5 5.5 0 0 1 32 36Z",
           evenodd=True)
    save("Items/lock.svg", s, "48 x 48", "32 x 32", "package main colour", None, "Locked level / package.")

    s = Svg(64, 64)
    s.circle(32, 35, 27, C("Orange"))
    s.circle(32, 31, 27, s.lin(0, 6, 0, 58, [(0, C("Yellow", "Light"), 1), (1, C("Yellow"), 1)]))
    s.circle(32, 31, 19, None, stroke=C("Yellow", "Dark"), sw=5, sop=0.55)
    s.path(poly_d(star_pts(32, 32, 11, 5)), C("Yellow", "Dark"), stroke=C("Yellow", "Dark"), sw=2)
    s.path(arc_d(32, 31, 23, 200, 250), None, stroke="#FFFFFF", sw=5, sop=0.8)
    save("Items/coin.svg", s, "48 x 48", "28 x 28", "none", None, "Coin (title bar, prices, inline in text).")

    packages()


def ghost_head(s, cx, cy, sc, mood):
    """A small ghost face used on the package badges."""
    def P(x, y):
        return cx + x * sc, cy + y * sc
    x0, y0 = P(-30, 0)
    x1, _ = P(30, 0)
    d = "M%s %sA%s %s 0 0 1 %s %s" % (f(x0), f(y0), f(30 * sc), f(30 * sc), f(x1), f(y0))
    bx, by = P(30, 30)
    d += "L%s %s" % (f(bx), f(by))
    for i in range(4):
        xa, ya = P(30 - 15 * (i + 1), 30)
        d += "A%s %s 0 0 1 %s %s" % (f(7.5 * sc), f(7.5 * sc), f(xa), f(ya))
    d += "Z"
    s.path(d, "#FFFFFF")
    ex = (-11, 11)
    if mood == "beginner":        # happy closed eyes, cheeks
        for e in ex:
            x, y = P(e, 2)
            s.path("M%s %sQ%s %s %s %s" % (f(x - 6 * sc), f(y + 2 * sc), f(x), f(y - 7 * sc), f(x + 6 * sc),
                                            f(y + 2 * sc)), None, stroke=INK, sw=4 * sc)
        for e in (-19, 19):
            x, y = P(e, 12)
            s.ellipse(x, y, 5 * sc, 3.2 * sc, C("Pink"), 0.8)
        x, y = P(0, 13)
        s.path("M%s %sQ%s %s %s %s" % (f(x - 6 * sc), f(y), f(x), f(y + 7 * sc), f(x + 6 * sc), f(y)),
               None, stroke=INK, sw=3.5 * sc)
        return
    for e in ex:
        x, y = P(e, 2)
        s.ellipse(x, y, 5 * sc, 6.5 * sc, INK)
        s.circle(x - 1.5 * sc, y - 2.5 * sc, 1.8 * sc, "#FFFFFF")
    x, y = P(0, 16)
    if mood == "easy":
        s.path("M%s %sQ%s %s %s %sZ" % (f(x - 8 * sc), f(y - 3 * sc), f(x), f(y + 8 * sc), f(x + 8 * sc),
                                         f(y - 3 * sc)), INK, stroke=INK, sw=2 * sc)
    elif mood == "medium":
        s.line(x - 7 * sc, y, x + 7 * sc, y - 2 * sc, stroke=INK, sw=3.5 * sc)
        for e, k in ((-11, 1), (11, -1)):
            bx, by = P(e, -10)
            s.line(bx - 6 * sc, by - 1.5 * sc * k, bx + 6 * sc, by + 1.5 * sc * k, stroke=INK, sw=3 * sc)
    else:  # hard: stern brows, gritted mouth
        for e, k in ((-11, 1), (11, -1)):
            bx, by = P(e, -9)
            s.line(bx - 6 * sc, by - 3.5 * sc * k, bx + 6 * sc, by + 3.5 * sc * k, stroke=INK, sw=3.5 * sc)
        s.rrect(x - 9 * sc, y - 4 * sc, 18 * sc, 8 * sc, 3 * sc, INK)
        s.line(x, y - 2.5 * sc, x, y + 2.5 * sc, stroke="#FFFFFF", sw=3 * sc)


def packages():
    badges = (("beginner", "Green"), ("easy", "Blue"), ("medium", "Orange"), ("hard", "Purple"))
    for mood, col in badges:
        s = Svg(128, 128)
        s.circle(64, 70, 58, "#000000", SHADOW_A)
        s.circle(64, 64, 58, C(col, "Dark"))
        s.circle(64, 61, 58, C(col, "Light"))
        s.circle(64, 64, 55, s.lin(0, 8, 0, 120, [(0, C(col), 1), (1, C(col, "Dark"), 1)]))
        if mood == "hard":   # a little flame crown
            s.path("M46 26Q50 10 56 18Q60 2 64 14Q68 2 72 18Q78 10 82 26Z", C("Yellow"), stroke=C("Yellow"), sw=3)
        if mood == "beginner":  # a sprout on top
            s.path("M64 30V18", None, stroke=C("Lime", "Light"), sw=4)
            s.path("M64 20Q54 10 46 16Q54 26 64 20Z", C("Lime", "Light"))
            s.path("M64 20Q74 10 82 16Q74 26 64 20Z", C("Lime", "Light"))
        ghost_head(s, 64, 64, 1.35, mood)
        save("Items/Packages/package_%s.svg" % mood, s, "112 x 112", "72 x 72", "none", None,
             "Package icon (%s), a %s badge." % (mood.capitalize(), col))


# Daily wheel ------------------------------------------------------------------------

WHEEL_COLOURS = ["Blue", "Green", "Purple", "Orange", "Aquamarine", "Pink", "Violet", "Yellow"]


def wheel():
    S, c, R = 512, 256, 226
    s = Svg(S, S)

    def P(r, t):  # t: degrees clockwise from the top
        a = math.radians(t)
        return c + r * math.sin(a), c - r * math.cos(a)

    s.circle(c, c + 8, 250, "#000000", 0.30)
    s.circle(c, c, 250, C("Ocean", "Dark"))
    s.circle(c, c - 3, 248, C("Ocean"))
    s.circle(c, c, 236, C("Ocean", "Dark"))
    for k, col in enumerate(WHEEL_COLOURS):
        t0, t1 = 45 * (k - 1), 45 * k          # sector k lies just clockwise of boundary k-1
        x0, y0 = P(R, t0)
        x1, y1 = P(R, t1)
        s.path("M%s %sL%s %sA%s %s 0 0 1 %s %sZ" % (c, c, f(x0), f(y0), R, R, f(x1), f(y1)), C(col))
        # lighter band near the rim
        x2, y2 = P(R - 10, t0 + 2)
        x3, y3 = P(R - 10, t1 - 2)
        x4, y4 = P(R - 30, t1 - 4)
        x5, y5 = P(R - 30, t0 + 4)
        s.path("M%s %sA%s %s 0 0 1 %s %sL%s %sA%s %s 0 0 0 %s %sZ" % (
            f(x2), f(y2), R - 10, R - 10, f(x3), f(y3), f(x4), f(y4), R - 30, R - 30, f(x5), f(y5)),
            "#FFFFFF", 0.22)
    s.circle(c, c, R, s.rad(c, c, R, [(0, "#FFFFFF", 0.25), (0.45, "#FFFFFF", 0.0), (1, "#000000", 0.12)]))
    for k in range(8):
        x0, y0 = P(40, 45 * k)
        x1, y1 = P(R, 45 * k)
        s.line(x0, y0, x1, y1, stroke="#FFFFFF", sw=5, sop=0.9)
    for k in range(8):
        x, y = P(236, 45 * k)
        s.circle(x, y + 2, 8, "#000000", 0.3)
        s.circle(x, y, 8, "#FFFFFF")
        x, y = P(236, 45 * k + 22.5)
        s.circle(x, y, 4, C("Ocean", "Light"))
    save("Wheel/wheel.svg", s, "560 x 560", "400 x 400", "none", None,
         "8 sectors; unrotated, boundaries at 0, 45, ... deg from the top. Sector k (0-based, "
         "the order of the reward list) spans 45(k-1)..45k deg clockwise from the top, so the spin "
         "angle 45k - 22.5 (counter-clockwise positive) brings its centre under the pointer. "
         "Amount label of sector k: centre at radius 0.62 x size/2, angle 45k - 22.5 clockwise "
         "from the top; ink #17324A on Yellow, white elsewhere.")

    s = Svg(96, 128)
    tri = poly_d([(16, 22), (80, 22), (48, 108)])
    s.path(tri, "#000000", 0.3, stroke="#000000", sw=24, sop=0.3, extra=' transform="translate(0 6)"')
    s.path(tri, C("Orange"), stroke=C("Orange"), sw=24)
    s.path(poly_d([(16, 20), (80, 20), (48, 102)]), C("Yellow"), stroke=C("Yellow"), sw=20)
    s.circle(48, 36, 12, C("Orange"))
    s.circle(48, 34, 10, "#FFFFFF")
    save("Wheel/wheel_pointer.svg", s, "96 x 128", "72 x 96", "none", None,
         "Sits over the wheel's top, tip down; the tip is at (48, 120), the dot at (48, 34).")

    s = Svg(160, 160)
    s.circle(80, 86, 66, "#000000", 0.3)
    s.circle(80, 80, 66, C("Orange"))
    s.circle(80, 77, 66, C("Yellow", "Light"))
    s.circle(80, 80, 60, s.lin(0, 20, 0, 140, [(0, C("Yellow"), 1), (1, "#F2B51E", 1)]))
    s.circle(80, 80, 44, None, stroke="#FFFFFF", sw=5, sop=0.45)
    s.path(arc_d(80, 80, 52, 200, 250), None, stroke="#FFFFFF", sw=6, sop=0.8)
    save("Wheel/wheel_cap.svg", s, "160 x 160", "120 x 120", "none", None,
         "Centre cap (may carry the spin button's text).")
