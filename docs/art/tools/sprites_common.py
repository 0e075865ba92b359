"""Shared look and bookkeeping of the sprite generator."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from palette import C  # noqa: E402,F401

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..", ".."))
SPR = os.path.join(ROOT, "resources", "Sprites")

# Shared look ------------------------------------------------------------------
INK = "#17324A"          # dark ink of the game (text on light, ghost eyes)
TRAY = "#0B1A27"
PANEL = "#24496A"
PANEL_RIM = "#30618A"
PANEL_LIP = "#193650"
SHADOW_A = 0.28          # the one gentle shadow
# Tintable sprites are grey-scale: the face sits a little under white so that the
# white top rim still reads after the engine multiplies by a palette colour.
T_FACE, T_RIM, T_LIP = "#EBEBEB", "#FFFFFF", "#B4B4B4"

SPRITES = []   # (relative path, usual size, smallest size, tint, nine-slice, note)


def save(rel, svg, usual, smallest, tint, nine=None, note=""):
    path = os.path.join(SPR, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as fh:
        fh.write(svg.text())
    SPRITES.append((rel, usual, smallest, tint, nine, note))


def raised(s, x, y, w, h, r, face, rim, lip, lip_h, rim_h=3, shadow=6, shadow_a=SHADOW_A):
    """Soft-depth block: offset shadow, darker lip at the bottom, light rim at the top."""
    if shadow:
        s.rrect(x, y + shadow, w, h, r, "#000000", shadow_a)
    s.rrect(x, y, w, h, r, lip)
    s.rrect(x, y, w, h - lip_h, r, rim)
    s.rrect(x, y + rim_h, w, h - lip_h - rim_h, r, face)
