"""Composes mock screens from the SDL_image-rendered sprites (tinted by multiplying,
9-sliced like the engine would) so the sprites can be judged together.
Text in the mocks is only a stand-in for the game's own labels."""
import os
import subprocess
import sys

sys.path.insert(0, os.path.dirname(__file__))
from palette import C  # noqa: E402
from render_sheets import RENDER, CONVERT, SPR, OUT, nine, run  # noqa: E402

TMP = "/tmp/bars_mock"
os.makedirs(TMP, exist_ok=True)
FONT = "DejaVu-Sans-Bold"
_n = [0]


def tmp(tag):
    _n[0] += 1
    return os.path.join(TMP, "%s_%d.png" % (tag, _n[0]))


def sprite(rel, w, h, tint=None, nine_b=None):
    src = os.path.join(SPR, rel)
    out = tmp(os.path.basename(rel)[:-4])
    if nine_b:
        native = tmp("native")
        run(RENDER, src, native)
        nine(native, out, w, h, nine_b)
    else:
        run(RENDER, src, out, str(w), str(h))
    if tint:
        r, g, b = (int(tint[i:i + 2], 16) / 255 for i in (1, 3, 5))
        run(CONVERT, out, "-channel", "R", "-evaluate", "multiply", str(r), "-channel", "G", "-evaluate",
            "multiply", str(g), "-channel", "B", "-evaluate", "multiply", str(b), "+channel", out)
    return out


class Screen:
    def __init__(self, name, w=720, h=1280):
        self.name, self.w, self.h = name, w, h
        self.ops = []

    def put(self, png, x, y, opacity=None):
        if opacity is not None:
            faded = tmp("fade")
            run(CONVERT, png, "-channel", "A", "-evaluate", "multiply", str(opacity), "+channel", faded)
            png = faded
        self.ops += [png, "-geometry", "+%d+%d" % (x, y), "-composite"]

    def centre(self, png, cx, cy, opacity=None):
        w, h = (int(v) for v in run("identify", "-format", "%w %h", png).stdout.split())
        self.put(png, round(cx - w / 2), round(cy - h / 2), opacity)

    def text(self, s, cx, cy, size, colour="#FFFFFF"):
        self.ops += ["-font", FONT, "-pointsize", str(size), "-fill", colour, "-gravity", "NorthWest",
                     "-annotate", "+%d+%d" % (cx, cy), s]

    def rect(self, x, y, w, h, colour, alpha=1.0):
        self.ops += ["-fill", colour if alpha >= 1 else "rgba(%d,%d,%d,%s)" % (
            int(colour[1:3], 16), int(colour[3:5], 16), int(colour[5:7], 16), alpha),
            "-draw", "rectangle %d,%d %d,%d" % (x, y, x + w - 1, y + h - 1)]

    def save(self):
        bg = tmp("bg")
        run(CONVERT, "-size", "%dx%d" % (self.w, self.h), "gradient:#17324A-#0F2233", bg)
        pattern = sprite("Background/bg_pattern.svg", 160, 160)
        out = os.path.join(OUT, "mock_%s.png" % self.name)
        run("composite", "-tile", pattern, bg, bg)
        run(CONVERT, bg, *self.ops, out)
        print(out)
        return out


B_BAR = (36, 36, 36, 36)


def round_button(sc, cx, cy, icon, colour, size=104, ink="#FFFFFF"):
    h = round(size * 120 / 112)
    sc.centre(sprite("Buttons/button_round.svg", size, h, C(colour)), cx, cy + (h - size) / 2)
    isz = round(size * 0.54)
    sc.centre(sprite("Icons/icon_%s.svg" % icon, isz, isz, ink), cx, cy - size * 0.03)


def title_bar(sc, title, coins=True):
    round_button(sc, 80, 70, "back", "Blue", 88)
    sc.text(title, 360 - len(title) * 17, 40, 56)
    if coins:
        sc.centre(sprite("Items/coin.svg", 48, 48), 590, 70)
        sc.text("120", 622, 50, 36)


def gameplay():
    sc = Screen("gameplay")
    title_bar(sc, "Level 7")
    sc.text("3/12", 300, 170, 48)
    sc.text("best 12", 306, 228, 26, "#CFE3F2")
    bx, by = 15, 280
    sc.put(sprite("Board/board_frame.svg", 690, 698, nine_b=(48, 48, 48, 56)), bx, by)
    ox, oy, cell = bx + 55, by + 55, 96
    cellpng = sprite("Board/board_cell.svg", 96, 96)
    for i in range(6):
        for j in range(6):
            sc.put(cellpng, ox + i * cell, oy + j * cell)
    # gate around the red bar's row (row 3 from the bottom)
    ry = oy + (6 - 3 - 1) * cell
    sc.put(sprite("Board/board_gate.svg", 48, 192, nine_b=(0, 48, 0, 48)), bx + 690 - 24, ry + 48 - 96)
    sc.centre(sprite("Board/gate_chevrons.svg", 56, 28, C("Yellow", "Light")), bx + 690 - 30, ry + 48)
    bars = [  # x, y, w, h, colour, mark
        (4, 2, 1, 3, "Blue", "dot"), (0, 5, 3, 1, "Green", "ring"), (0, 0, 1, 2, "Purple", "stripes"),
        (1, 1, 2, 1, "Yellow", "plus"), (5, 3, 1, 3, "Orange", "diamond"), (3, 0, 3, 1, "Aquamarine", "triangle"),
        (3, 4, 1, 2, "Pink", "square"),
    ]
    for (x, y, w, h, col, mark) in bars:
        px, py = ox + x * cell, oy + (6 - y - h) * cell
        if col == "Blue":   # the dragged bar: lifted shadow under it
            sc.put(sprite("Bars/bar_shadow_lift.svg", w * cell + 32, h * cell + 32, nine_b=(52, 52, 52, 52)),
                   px - 16, py - 16 + 6)
        sc.put(sprite("Bars/bar.svg", w * cell, h * cell, C(col), B_BAR), px, py)
        sc.centre(sprite("Bars/Marks/mark_%s.svg" % mark, 40, 40, C(col, "Dark")),
                  px + w * cell / 2, py + h * cell / 2 - 1)
    px, py = ox + 1 * cell, ry
    sc.put(sprite("Bars/bar_red.svg", 192, 96, nine_b=B_BAR), px, py)
    sc.centre(sprite("Bars/Marks/mark_arrow.svg", 40, 40), px + 96, py + 47)
    for cx, icon, col in ((200, "restart", "Blue"), (360, "hint", "Yellow"), (520, "video", "Green")):
        round_button(sc, cx, 1060, icon, col, ink="#17324A" if col == "Yellow" else "#FFFFFF")
    sc.rect(0, 1180, 720, 100, "#000000", 0.35)
    sc.save()


def home():
    sc = Screen("home")
    sc.text("BARS", 250, 90, 96)
    sc.centre(sprite("Ghost/ghost_shadow.svg", 192, 40), 360, 640)
    sc.centre(sprite("Ghost/ghost.svg", 256, 288), 360, 470)
    for cy, col, label in ((790, "Green", "New game"), (930, "Gray", "Continue")):
        sc.centre(sprite("Buttons/button_pill.svg", 440, 128, C(col), (64, 0, 64, 0)), 360, cy + 4)
        sc.text(label, 360 - len(label) * 12, cy - 26, 40)
    for i, (icon, col) in enumerate((("settings", "Ocean"), ("statistics", "Purple"), ("leaderboards", "Orange"),
                                     ("wheel", "Pink"))):
        round_button(sc, 150 + i * 140, 1080, icon, col, 96)
    sc.save()


def levels():
    sc = Screen("levels")
    title_bar(sc, "Easy")
    tile = sprite("Buttons/button_square.svg", 124, 132, None, (40, 40, 40, 44))
    second = C("Blue", "Dark")
    minis = [(1, 3, 2, 1, "red"), (3, 2, 1, 3, "Blue"), (0, 0, 1, 2, "Green"), (2, 0, 3, 1, "Orange"),
             (5, 3, 1, 3, "Purple")]
    star_y, star_g = sprite("Items/star.svg", 28, 28, C("Yellow")), sprite("Items/star.svg", 28, 28, C("Gray"))
    for n in range(20):
        cx = 40 + (n % 5) * 130 + 62
        cy = 200 + (n // 5) * 160 + 66
        locked = n >= 6
        current = n == 5
        t = tile
        if locked:
            t = sprite("Buttons/button_square.svg", 124, 132, second, (40, 40, 40, 44))
        elif current:
            t = sprite("Buttons/button_square.svg", 124, 132, C("Yellow", "Light"), (40, 40, 40, 44))
        sc.centre(t, cx, cy)
        if locked:
            sc.centre(sprite("Items/lock.svg", 48, 48, C("Blue")), cx, cy - 4)
            continue
        mx, my = cx - 49, cy - 58
        sc.rect(mx, my, 98, 98, "#0B1A27", 0.12)
        for (x, y, w, h, col) in minis:
            png = sprite("Bars/bar_mini.svg", w * 16, h * 16, C("Red") if col == "red" else C(col),
                         (6, 6, 6, 6))
            sc.put(png, mx + x * 16, my + (6 - y - h) * 16)
        if not current:
            for k in range(3):
                sc.centre(star_y if k < (3 - n % 3) else star_g, cx - 30 + k * 30, cy + 56)
    sc.save()


def level_clear():
    sc = Screen("levelclear")
    sc.rect(0, 0, 720, 1280, "#000000", 0.55)
    sc.put(sprite("Cards/card_levelclear.svg", 600, 760), 60, 200)
    sc.text("Level clear", 230, 222, 44)
    for k, (dx, dy, sz) in enumerate(((-150, 20, 110), (0, 0, 130), (150, 20, 110))):
        png = sprite("Items/star_full.svg" if k < 2 else "Items/star_empty.svg", sz, sz)
        sc.centre(png, 360 + dx, 450 + dy)
    sc.text("Moves  13", 150, 610, 34)
    sc.text("Best  12", 150, 710, 34, "#CFE3F2")
    round_button(sc, 260, 860, "replay", "Blue")
    round_button(sc, 460, 860, "next", "Green")
    sc.save()


def wheel():
    sc = Screen("wheel")
    title_bar(sc, "Daily wheel", coins=True)
    sc.centre(sprite("Wheel/wheel.svg", 560, 560), 360, 600)
    amounts = [5, 10, 20, 30, 5, 10, 20, 50]
    import math
    for k, a in enumerate(amounts):
        t = math.radians(45 * k - 22.5)
        x, y = 360 + 0.62 * 280 * math.sin(t), 600 - 0.62 * 280 * math.cos(t)
        sc.text(str(a), x - 10 * len(str(a)), y - 20, 36, "#17324A" if k == 7 else "#FFFFFF")
    sc.centre(sprite("Wheel/wheel_cap.svg", 140, 140), 360, 600)
    sc.centre(sprite("Wheel/wheel_pointer.svg", 84, 112), 360, 340)
    sc.centre(sprite("Buttons/button_pill.svg", 360, 128, C("Green"), (64, 0, 64, 0)), 360, 1000)
    sc.text("Spin", 318, 970, 40)
    sc.save()


def packages():
    sc = Screen("packages")
    title_bar(sc, "Packages")
    for i, (mood, col, name) in enumerate((("beginner", "Green", "Beginner"), ("easy", "Blue", "Easy"),
                                           ("medium", "Orange", "Medium"), ("hard", "Purple", "Hard"))):
        y = 190 + i * 200
        op = 0.6 if i == 3 else None
        sc.put(sprite("Cards/card.svg", 656, 176, C(col), (44, 44, 44, 52)), 32, y, op)
        sc.centre(sprite("Items/Packages/package_%s.svg" % mood, 112, 112), 120, y + 84, op)
        sc.text(name, 200, y + 30, 40)
        sc.centre(sprite("Items/star.svg", 36, 36, C("Yellow")), 220, y + 116, op)
        sc.text("%d/150" % (45 - i * 15), 246, y + 96, 30, "#FFFFFF")
        if i == 3:
            sc.centre(sprite("Items/lock.svg", 56, 56, "#FFFFFF"), 620, y + 84)
    sc.save()


if __name__ == "__main__":
    for fn in (gameplay, home, levels, level_clear, wheel, packages):
        fn()
