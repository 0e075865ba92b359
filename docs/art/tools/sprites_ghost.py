"""The ghost mascot in parts, and the app icon."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from palette import C  # noqa: E402
from svg import Svg, f, rrect_d, circle_d, poly_d, star_pts, arc_pt, arc_d  # noqa: E402,F401
from sprites_common import (INK, TRAY, PANEL, PANEL_RIM, PANEL_LIP, SHADOW_A, T_FACE, T_RIM,  # noqa: E402,F401
                            T_LIP, ROOT, save, raised)

# The ghost ----------------------------------------------------------------------------

GW, GH = 256, 288
G_TOP, G_BOT = "#FFFFFF", "#D3E2F1"
G_SHADE = "#B9CFE4"


def ghost_body_d():
    d = "M36 124A92 92 0 0 1 220 124L222 238"
    x = 222
    for i in range(4):
        nx = 222 - 46.5 * (i + 1)
        d += "A23.25 23.25 0 0 1 %s 238" % f(nx)
        x = nx
    return d + "Z"


def g_grad(s):
    return s.lin(0, 30, 0, 262, [(0, G_TOP, 1), (1, G_BOT, 1)])


def g_body(s):
    d = ghost_body_d()
    s.path(d, G_SHADE)
    s.path(d, g_grad(s), extra=' transform="translate(-6 -4) scale(1.02 1)" ')
    s.ellipse(86, 70, 20, 11, "#FFFFFF", 0.95, extra=' transform="rotate(-38 86 70)"')


EYES = ((100, 128), (156, 128))


def g_eyes(s, mood="happy"):
    for x, y in EYES:
        if mood == "crazy":
            s.path(poly_d(star_pts(x, y, 17, 8)), INK, stroke=INK, sw=3)
            s.circle(x - 3, y - 4, 3.5, "#FFFFFF")
            continue
        ry = 17 if mood != "sad" else 14
        s.ellipse(x, y, 13, ry, INK)
        s.circle(x - 4, y - 6, 4.5, "#FFFFFF")
        s.circle(x + 4, y + 5, 2, "#FFFFFF")
    if mood == "sad":   # droopy brows
        s.line(86, 104, 108, 98, stroke=INK, sw=5)
        s.line(148, 98, 170, 104, stroke=INK, sw=5)


def g_eyes_closed(s):
    for x, y in EYES:
        s.path("M%s %sQ%s %s %s %s" % (x - 14, y, x, y + 12, x + 14, y), None, stroke=INK, sw=6)


def g_lids(s):
    grad = g_grad(s)
    for x, y in EYES:
        s.path("M%s %sA16 20 0 0 1 %s %sQ%s %s %s %sZ" % (x - 16, y, x + 16, y, x, y + 10, x - 16, y), grad)
        s.rrect(x - 16, y - 22, 32, 22, 4, grad)
        s.path("M%s %sQ%s %s %s %s" % (x - 15, y, x, y + 10, x + 15, y), None, stroke=INK, sw=5)


def g_mouth(s, mood="happy"):
    if mood == "happy":
        s.path("M110 158Q128 186 146 158Q128 164 110 158Z", INK, stroke=INK, sw=3)
        s.ellipse(128, 171, 7, 3.5, C("Pink"))
    elif mood == "o":
        s.ellipse(128, 168, 9, 11, INK)
    elif mood == "crazy":
        s.path("M104 154Q128 200 152 154Q128 162 104 154Z", INK, stroke=INK, sw=3)
        s.ellipse(128, 178, 10, 5, C("Pink"))
    else:  # sad
        s.path("M112 174Q128 158 144 174", None, stroke=INK, sw=6)


def g_cheeks(s):
    for x in (74, 182):
        s.ellipse(x, 158, 13, 8, C("Pink"), 0.55)


ARM_L = (58, 176)   # shoulder pivots
ARM_R = (198, 176)


def g_arm(s, side, angle=0):
    """A stubby arm reaching out of the body's side; drawn behind the body."""
    px, py = ARM_L if side == "left" else ARM_R
    sgn = -1 if side == "left" else 1
    grad = g_grad(s)
    tx, ty = px + sgn * 34, py + 21
    d = "M%s %sL%s %s" % (f(px), f(py), f(tx), f(ty))
    s.group("rotate(%s %s %s)" % (f(angle), px, py), lambda: (
        s.path(d, None, stroke=G_SHADE, sw=29),
        s.path(d, None, stroke=grad, sw=24),
    ))


def ghost_whole(s, mood="happy", arms=(0, 0)):
    g_arm(s, "left", arms[0])
    g_arm(s, "right", arms[1])
    g_body(s)
    g_cheeks(s)
    g_eyes(s, {"happy": "happy", "crazy": "crazy", "sad": "sad"}[mood])
    g_mouth(s, mood)


def ghost():
    def part(name, fn, note):
        s = Svg(GW, GH)
        fn(s)
        save("Ghost/%s.svg" % name, s, "256 x 288", "128 x 144", "none", None, note)

    part("ghost", lambda s: ghost_whole(s), "The whole ghost (home screen without animation).")
    part("ghost_crazy", lambda s: ghost_whole(s, "crazy", (70, -70)), "Overjoyed ghost (end of the hardest package).")
    part("ghost_discouraged", lambda s: ghost_whole(s, "sad", (-25, 25)), "Discouraged ghost (end game).")
    part("ghost_body", g_body, "Body; every ghost part shares this 256 x 288 canvas, stack them in place.")
    part("ghost_eyes", g_eyes, "Open eyes.")
    part("ghost_eyes_closed", g_eyes_closed, "Closed eyes: swap in for one blink (0.12 s).")
    part("ghost_lids", g_lids, "Eyelids in body colour; scale y 0..1 about y = 106 for a slow blink.")
    part("ghost_mouth", g_mouth, "Smiling mouth.")
    part("ghost_mouth_o", lambda s: g_mouth(s, "o"), "Surprised mouth.")
    part("ghost_cheeks", g_cheeks, "Blush; fade in and out.")
    part("ghost_arm_left", lambda s: g_arm(s, "left"), "Left arm; draw behind the body; rotate about (58, 176).")
    part("ghost_arm_right", lambda s: g_arm(s, "right"), "Right arm; draw behind the body; rotate about (198, 176).")

    s = Svg(192, 40)
    s.ellipse(96, 20, 84, 14, "#000000", 0.22)
    s.ellipse(96, 20, 56, 9, "#000000", 0.14)
    save("Ghost/ghost_shadow.svg", s, "192 x 40", "96 x 20", "none", None,
         "Ground shadow; centre 36 px below the ghost canvas bottom centre; shrink it as the ghost rises.")

    rocket()


def rocket():
    """The waiting ghost astride a small rocket that flies right; its flame is a sprite of
    its own, so that it can flicker."""
    s = Svg(256, 256)
    s.group("translate(62 22) scale(0.55)", lambda: ghost_whole(s, "happy", (70, -70)))
    body = "M44 150H186Q232 150 248 178Q232 206 186 206H44Z"
    s.path(body, "#000000", 0.28, extra=' transform="translate(0 8)"')
    for sgn in (-1, 1):   # fins, top and bottom of the tail
        y0 = 178 + sgn * 28
        s.path("M44 %sL22 %sQ18 %s 28 %sL84 %sZ" % (y0, y0 + sgn * 30, y0 + sgn * 36, y0 + sgn * 36, y0),
               C("Purple"))
    s.rrect(30, 160, 18, 36, 5, INK)   # the nozzle
    s.path(body, s.lin(0, 150, 0, 206, [(0, C("Blue", "Light"), 1), (0.55, C("Blue"), 1), (1, C("Blue", "Dark"), 1)]))
    s.path("M206 150Q232 150 248 178Q232 206 206 206Z", C("Purple"))
    s.line(62, 159, 176, 159, stroke="#FFFFFF", sw=5, sop=0.45)
    s.circle(164, 178, 14, "#FFFFFF", stroke=INK, sw=5)
    s.circle(160, 174, 4, C("Blue", "Light"))
    save("Ghost/rocket.svg", s, "256 x 256", "128 x 128", "none", None,
         "The waiting ghost astride a rocket (Prefabs/Loader); its flame (rocket_flame) "
         "goes at the nozzle, left of x = 30, y = 178.")

    s = Svg(96, 64)
    s.path("M96 10C62 4 22 18 2 32C22 46 62 60 96 54Z", C("Orange"))
    s.path("M96 21C72 18 46 25 28 32C46 39 72 46 96 43Z", C("Yellow"))
    s.path("M96 27C84 26 72 29 64 32C72 35 84 38 96 37Z", "#FFFFFF", 0.85)
    save("Ghost/rocket_flame.svg", s, "96 x 64", "48 x 32", "none", None,
         "The rocket's flame, pointing left from its right edge; flicker its scale and alpha.")


# App icon -----------------------------------------------------------------------------

def app_icon():
    s = Svg(512, 512)
    s.rrect(0, 0, 512, 512, 112, s.lin(0, 0, 0, 512, [(0, "#1C3F5C", 1), (1, "#0F2233", 1)]))
    # board: tray and frame, gate gap at the red bar's row
    s.rrect(40, 88, 336, 344, 44, "#000000", 0.3)
    s.rrect(40, 80, 336, 336, 44, "#2C5B82")
    s.rrect(62, 102, 292, 292, 26, TRAY)
    s.add('<rect x="340" y="196" width="40" height="104" fill="%s"/>' % TRAY)
    for yy in (186, 300):
        s.rrect(336, yy, 44, 14, 7, C("Yellow"))
    # a blue vertical bar and a yellow horizontal bar for context
    s.rrect(84, 124, 72, 150, 22, C("Blue", "Dark"))
    s.rrect(84, 124, 72, 142, 22, C("Blue"))
    s.rrect(96, 322, 160, 56, 20, C("Green", "Dark"))
    s.rrect(96, 322, 160, 50, 20, C("Green"))
    # the red bar leaving through the gate
    s.rrect(216, 216, 260, 80, 26, "#000000", 0.3)
    s.rrect(216, 206, 260, 84, 26, C("Red", "Dark"))
    s.rrect(216, 206, 260, 76, 26, C("Red", "Light"))
    s.rrect(216, 211, 260, 71, 25, C("Red"))
    s.path(poly_d([(300, 236), (352, 236), (352, 220), (392, 248), (352, 276), (352, 260), (300, 260)]),
           stroke="#FFFFFF", sw=8)
    path = os.path.join(ROOT, "resources", "Icon", "icon.svg")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(s.text())
