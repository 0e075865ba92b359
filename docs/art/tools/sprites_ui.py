"""Bars, marks, board, buttons, cards and panels."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from palette import C  # noqa: E402
from svg import Svg, f, rrect_d, circle_d, poly_d, star_pts, arc_pt, arc_d  # noqa: E402,F401
from sprites_common import (INK, TRAY, PANEL, PANEL_RIM, PANEL_LIP, SHADOW_A, T_FACE, T_RIM,  # noqa: E402,F401
                            T_LIP, ROOT, save, raised)

# Bars ---------------------------------------------------------------------------

def bars():
    # One cell is 96 px; the bar is inset 6 px and rounded 22 px (about a quarter cell).
    s = Svg(96, 96)
    raised(s, 6, 6, 84, 84, 22, T_FACE, T_RIM, T_LIP, lip_h=6, rim_h=4, shadow=4)
    save("Bars/bar.svg", s, "96 x 192 (2 cells at 96)", "72 x 144", "palette colour",
         (36, 36, 36, 36), "Tintable bar: one cell of canvas; stretch along the bar.")

    s = Svg(96, 96)
    face = s.lin(0, 10, 0, 84, [(0, C("Red", "Normal"), 1), (1, "#EE4E2C", 1)])
    raised(s, 6, 6, 84, 84, 22, face, C("Red", "Light"), C("Red", "Dark"), lip_h=6, rim_h=4, shadow=4)
    save("Bars/bar_red.svg", s, "192 x 96", "144 x 72", "none", (36, 36, 36, 36),
         "The red bar, already coloured; put mark_arrow on it.")

    s = Svg(128, 128)  # lifted shadow, drawn under a dragged bar on its rect grown 16 px
    for i in range(6):
        g = 12 - i * 2
        s.rrect(16 - g, 24 - g, 96 + 2 * g, 96 + 2 * g - 6, 26 + g, "#000000", 0.06)
    save("Bars/bar_shadow_lift.svg", s, "bar rect + 16 px each side", "104 x 176", "none",
         (52, 52, 52, 52), "Under a dragged bar; canvas = bar rect grown by 16 px.")

    s = Svg(16, 16)
    s.rrect(1, 1, 14, 14, 4, "#9E9E9E")
    s.rrect(1, 1, 14, 12, 4, "#FFFFFF")
    save("Bars/bar_mini.svg", s, "16 x 32 (level tile miniature)", "16 x 32", "palette colour",
         (6, 6, 6, 6), "Miniature bar for level tiles; 2 px darker lip.")

    s = Svg(64, 32)  # the red bar drawn inside a line of text: two cells, already coloured
    face = s.lin(0, 3, 0, 27, [(0, C("Red", "Normal"), 1), (1, "#EE4E2C", 1)])
    raised(s, 2, 2, 60, 28, 9, face, C("Red", "Light"), C("Red", "Dark"), lip_h=3, rim_h=2, shadow=2)
    save("Bars/bar_red_inline.svg", s, "1.3 x 0.65 of the font size", "40 x 20", "none", None,
         "The red bar as a rich-text icon, beside the words that name it.")

    marks()


def marks():
    M = 48
    c = M / 2

    def mk(name, fn, note="", tint="bar's Dark shade (or white 60%)"):
        s = Svg(M, M)
        fn(s)
        save("Bars/Marks/mark_%s.svg" % name, s, "40 x 40", "30 x 30", tint, None, note)

    mk("dot", lambda s: s.circle(c, c, 10))
    mk("ring", lambda s: s.circle(c, c, 13, None, stroke="#FFFFFF", sw=6))

    def stripes(s):
        for x in (12, 24, 36):
            s.line(x, 11, x, 37, sw=6)
    mk("stripes", stripes, "Three grip lines across the bar; rotate 90 deg on vertical bars if wanted.")

    def plus(s):
        s.line(c, 9, c, 39, sw=8)
        s.line(9, c, 39, c, sw=8)
    mk("plus", plus)
    mk("diamond", lambda s: s.path(poly_d([(c, 7), (41, c), (c, 41), (7, c)]), stroke="#FFFFFF", sw=4))
    mk("triangle", lambda s: s.path(poly_d([(c, 9), (40, 37), (8, 37)]), stroke="#FFFFFF", sw=5))
    mk("square", lambda s: s.rrect(11, 11, 26, 26, 6))

    def dots2(s):
        s.circle(13, c, 7)
        s.circle(35, c, 7)
    mk("dots2", dots2)

    def arrow(s):
        s.path(poly_d([(7, 19), (24, 19), (24, 9), (42, c), (24, 39), (24, 29), (7, 29)]),
               stroke="#FFFFFF", sw=4)
    mk("arrow", arrow, "The red bar's mark: an arrow to the exit gate.", "white")


# Board ----------------------------------------------------------------------------

def board_frame(s, x, y, w, h):
    """Tray inside a 12 px rounded frame, with the frame's shadow 8 px below."""
    s.rrect(x, y + 8, w, h, 32, "#000000", 0.30)
    s.rrect(x, y, w, h, 32, PANEL_LIP)
    s.rrect(x, y, w, h - 4, 32, PANEL_RIM)
    s.rrect(x, y + 3, w, h - 7, 31, s.lin(0, y, 0, y + h, [(0, "#2A567C", 1), (1, PANEL, 1)]))
    # Inset tray: a darker band at its top reads as depth.
    s.rrect(x + 12, y + 12, w - 24, h - 24, 22, "#050E16")
    s.rrect(x + 12, y + 16, w - 24, h - 28, 22, TRAY)


def board():
    s = Svg(128, 128)
    board_frame(s, 0, 0, 128, 120)
    save("Board/board_frame.svg", s, "690 x 698", "600 x 608", "none", (48, 48, 48, 56),
         "Frame and tray; the frame's outer edge ends 8 px above the canvas bottom (shadow).")

    s = Svg(48, 192)
    # The frame strip (x 12..24) is replaced by tray, which fades out beyond the frame.
    s.add('<rect x="0" y="8" width="26" height="176" fill="%s"/>' % TRAY)
    s.rrect(16, 8, 32, 176, 12, s.lin(16, 0, 48, 0, [(0, TRAY, 1), (1, TRAY, 0)]))
    s.add('<rect x="0" y="8" width="26" height="5" fill="#050E16"/>')
    for yy in (0, 178):
        s.rrect(6, yy + 3, 26, 11, 5.5, "#000000", 0.3)
        s.rrect(6, yy, 26, 11, 5.5, C("Yellow", "Dark"))
        s.rrect(6, yy, 26, 8, 4, C("Yellow"))
    save("Board/board_gate.svg", s, "48 x 192 (red bar height + 96)", "48 x 168", "none", (0, 48, 0, 48),
         "Opening in the frame's right side: its x 12..24 covers the 12 px frame strip (left edge 24 px "
         "inside the frame's outer edge); the yellow posts mark the opening. Stretch vertically only.")

    s = Svg(72, 36)
    for i, a in enumerate((1.0, 0.7, 0.4)):
        x = 10 + i * 20
        s.path("M%s 8L%s 18L%s 28" % (x, x + 10, x), None, stroke="#FFFFFF", sw=6, sop=a)
    save("Board/gate_chevrons.svg", s, "72 x 36", "56 x 28", "Yellow Light or white",
         None, "Three chevrons fading outwards; centre them in the gate's opening.")

    s = Svg(96, 96)
    s.rrect(5, 5, 86, 86, 14, "#000000", 0.30)
    s.rrect(5, 8, 86, 83, 14, "#FFFFFF", 0.045)
    s.rrect(5, 88, 86, 3, 1.5, "#FFFFFF", 0.05)
    save("Board/board_cell.svg", s, "96 x 96", "72 x 72", "none", None,
         "Faint inset square, one per cell.")


# Buttons, cards, panels -------------------------------------------------------------

def buttons():
    s = Svg(200, 128)
    raised(s, 4, 2, 192, 116, 58, T_FACE, T_RIM, T_LIP, lip_h=9, rim_h=4, shadow=8)
    save("Buttons/button_pill.svg", s, "440 x 128", "320 x 112", "palette colour", (64, 0, 64, 0),
         "Wide pill; the face is 107 px high, lip 9, shadow 8; text centre y = 56.")

    s = Svg(112, 120)
    raised(s, 4, 2, 104, 104, 52, T_FACE, T_RIM, T_LIP, lip_h=7, rim_h=3, shadow=7)
    save("Buttons/button_round.svg", s, "104 x 111", "80 x 86", "palette colour", None,
         "Round icon button; icon centre at (56, 51) of 112 x 120.")

    s = Svg(128, 136)
    raised(s, 4, 2, 120, 120, 26, T_FACE, T_RIM, T_LIP, lip_h=7, rim_h=4, shadow=7)
    save("Buttons/button_square.svg", s, "124 x 132", "100 x 106", "palette colour", (40, 40, 40, 44),
         "Square tile (level tiles).")

    s = Svg(120, 64)
    s.rrect(2, 2, 116, 60, 30, "#C4C4C4")
    s.rrect(2, 6, 116, 56, 28, "#FFFFFF")
    save("Buttons/toggle_track.svg", s, "120 x 64", "96 x 52", "palette colour (Green on, Gray off)",
         (32, 0, 32, 0), "Switch track with an inset top.")

    s = Svg(60, 64)
    s.circle(30, 34, 26, "#000000", 0.25)
    s.circle(30, 30, 26, "#C9D3DC")
    s.circle(30, 29, 25, "#FFFFFF")
    save("Buttons/toggle_knob.svg", s, "52 x 56", "44 x 48", "none", None, "Switch knob.")

    s = Svg(128, 136)
    raised(s, 0, 0, 128, 128, 28, T_FACE, T_RIM, T_LIP, lip_h=8, rim_h=4, shadow=8)
    save("Cards/card.svg", s, "656 x 168 (package card)", "300 x 120", "palette colour",
         (44, 44, 44, 52), "Tintable card.")

    s = Svg(128, 136)
    raised(s, 0, 0, 128, 128, 28, PANEL, PANEL_RIM, PANEL_LIP, lip_h=8, rim_h=4, shadow=8, shadow_a=0.32)
    save("Cards/panel.svg", s, "600 x 480", "300 x 200", "none", (44, 44, 44, 52),
         "Panel/card in the panel blue.")

    s = Svg(128, 128)
    s.circle(64, 64, 54, None, stroke="#FFFFFF", sw=16)
    save("Cards/ring.svg", s, "200 x 200", "96 x 96", "palette colour", None,
         "Ring for radial fills (score and rank circles); tint dark for the track.")

    level_clear()

    s = Svg(160, 160)
    for (x, y, w, h) in ((14, 22, 60, 22), (104, 6, 22, 60), (24, 92, 22, 60), (76, 118, 60, 22),
                         (96, 80, 22, 22)):
        s.rrect(x, y, w, h, 8, "#FFFFFF", 0.022)
    save("Background/bg_pattern.svg", s, "160 x 160 (tiled)", "160 x 160", "none", None,
         "Faint bar pattern, tiles seamlessly over the background gradient.")


def level_clear():
    W, H = 600, 760
    s = Svg(W, H)
    raised(s, 20, 64, 560, 680, 32, PANEL, PANEL_RIM, PANEL_LIP, lip_h=10, rim_h=4, shadow=10, shadow_a=0.32)
    # Ribbon for the title.
    pd = C("Purple", "Dark")
    s.path(poly_d([(0, 40), (60, 40), (60, 120), (0, 120), (24, 80)]), pd)
    s.path(poly_d([(600, 40), (540, 40), (540, 120), (600, 120), (576, 80)]), pd)
    s.path(poly_d([(40, 112), (60, 120), (60, 104)]), "#2E1C66")
    s.path(poly_d([(560, 112), (540, 120), (540, 104)]), "#2E1C66")
    raised(s, 40, 0, 520, 112, 22, C("Purple"), C("Purple", "Light"), pd, lip_h=8, rim_h=4, shadow=0)
    # Star stage and two stat rows (texts and stars are drawn by the game).
    s.rrect(60, 150, 480, 200, 28, "#000000", 0.22)
    s.rrect(60, 154, 480, 196, 28, "#1D3D5A")
    for y in (386, 486):
        s.rrect(60, y, 480, 80, 20, "#000000", 0.22)
        s.rrect(60, y + 3, 480, 77, 20, "#1D3D5A")
    save("Cards/card_levelclear.svg", s, "600 x 760", "480 x 608", "none", None,
         "Title ribbon y 0..104 (centre y 52); star stage y 150..350; rows at y 386 and 486 "
         "(80 high); buttons go in y 590..720.")
