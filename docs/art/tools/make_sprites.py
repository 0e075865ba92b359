"""Writes every sprite of the game (resources/Sprites), the palette asset
(resources/BrisvaneColorsPreset.json), the app icon and the sprite README.
Run from anywhere:  python3 docs/art/tools/make_sprites.py
Sprites are generated so that shadow, rim and rounding stay one style everywhere."""
import json
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from palette import NAMES, SHADES, shade  # noqa: E402
from sprites_common import ROOT, SPRITES  # noqa: E402
import sprites_ui  # noqa: E402
import sprites_icons  # noqa: E402
import sprites_items  # noqa: E402
import sprites_ghost  # noqa: E402


# Palette asset --------------------------------------------------------------------------

def palette():
    presets = []
    for n in NAMES:
        for sh in SHADES:
            h = shade(n, sh)
            r, g, b = (int(h[i:i + 2], 16) for i in (1, 3, 5))
            presets.append({"ColorStringName": "%s %s" % (n, sh), "ColorName": n, "ColorShade": sh,
                            "ColorPattern": {"r": round(r / 255, 4), "g": round(g / 255, 4),
                                             "b": round(b / 255, 4), "a": 1.0}})
    with open(os.path.join(ROOT, "resources", "BrisvaneColorsPreset.json"), "w") as fh:
        fh.write('{\n  "_presets": [\n')
        fh.write(",\n".join("    " + json.dumps(p) for p in presets))
        fh.write("\n  ]\n}\n")


README_HEAD = """# Sprites

Every picture of the game, as SVG for SDL_image's built-in rasteriser. They are
generated: edit `docs/art/tools/*.py` and run `python3 docs/art/tools/make_sprites.py`
(it also writes the palette asset, the app icon SVG and this file), then
`python3 docs/art/tools/render_sheets.py` and `python3 docs/art/tools/mock.py` to
re-render the preview sheets and mock screens in `docs/art/`.

## Conventions

- **Canvas = design size.** Each SVG's `width`/`height` is its size in reference
  pixels (720 x 1280 screen). Rasterise at that size times the display scale
  (`IMG_LoadSizedSVG_RW`), not bigger and then shrunk.
- **Usual / smallest** give the size the sprite is drawn at on screen; lines are at
  least 2 px wide at the smallest size (strokes that only round a filled shape's
  corners excepted).
- **Tint** says what colour to multiply the sprite by (engine `Image` colour). Tintable
  sprites are grey-scale: the face is 92% grey (#EBEBEB) under a white top rim and a
  grey (#B4B4B4) bottom lip, so a palette colour shows as face, light rim and dark lip.
  Icons and marks are pure white. Black translucent shadows stay shadows when tinted.
- **9-slice** borders are `left, top, right, bottom` in sprite pixels at the canvas
  size; corners are drawn unscaled, edges stretch along one axis, the centre both. A 0
  border means that axis is not sliced (scale it whole).
- **Shadow and depth.** One gentle shadow (black, 28-32%, offset 4-10 px down) and one
  light top rim per raised thing; no filters, no blur, no text anywhere.
- **Palette** colours only; fixed colours are the art direction's background/panel blues
  (#17324A, #24496A, tray #0B1A27) and ink #17324A.

## Composition

- **Board.** `board_frame` covers the 690 px board holder (frame 12 px, tray inside).
  The cells (580 / side px each) sit centred in it, each on one `board_cell`.
  `board_gate` stands on the frame's right side at the red bar's row, height = red
  bar height + 96: its x 12..24 covers the frame strip, so its left edge is 24 px
  inside the frame's outer edge and it sticks out 24 px. Draw `gate_chevrons` centred
  in the opening, between the last column and the frame. Order: frame, cells, gate,
  chevrons, bars, red bar.
- **Bars.** A bar of w x h cells is `bar` 9-sliced to (w x cell, h x cell), tinted with
  its palette colour (Normal), with one mark centred on it, tinted with the same
  colour's Dark shade (40 px on a 96 px cell, 30 px on 72); on Brown, Ocean and Purple
  use white at 60% instead. The red bar is `bar_red`
  (not tinted) with `mark_arrow` in white. Scale the 9-slice borders with the cell
  (x cell / 96) on boards finer than 6 x 6. While dragged, draw `bar_shadow_lift` under
  the bar, on the bar's rect grown by 16 px each side and moved 6 px down, and scale
  the bar to 1.03. Level-tile miniatures use `bar_mini` (red: tint Red Normal).
- **Buttons.** Pills, round buttons and tiles are tinted by the screen (green for the
  highlighted start button, grey for the other). Icons go on top, white, or ink
  #17324A on Yellow/Sand/Lime; a round button's icon is 54% of its width, centred at
  (56, 51) of the 112 x 120 canvas (the face sits above its lip and shadow). Pressed:
  scale 0.95.
- **Stars.** Level tiles and package cards: `star` tinted Yellow Normal (earned) or
  Gray Normal (missing). Level-clear card: `star_full` over `star_empty` slots.
- **Daily wheel.** `wheel` turns; `wheel_pointer` stands above its top with the tip
  pointing down into the rim; `wheel_cap` covers the centre (does not turn). Unrotated,
  the sector boundaries lie at 0, 45, 90, ... degrees from the top. Sector k (k = 0..7,
  the order of the reward amounts) spans 45(k-1)..45k degrees clockwise from the top,
  so the spin angle 45k - 22.5 degrees (counter-clockwise positive) ends with its
  centre under the pointer. Sector colours, k = 0..7: Blue, Green, Purple, Orange,
  Aquamarine, Pink, Violet, Yellow (the top prize of the default amounts sits on
  Yellow). Amount labels: centre at 0.62 of the radius, angle 45k - 22.5 clockwise
  from the top, ink #17324A on Yellow, white elsewhere; labels turn with the wheel.
- **Ghost.** All parts share one 256 x 288 canvas and line up when stacked at the same
  rect, back to front: `ghost_arm_left`, `ghost_arm_right`, `ghost_body`,
  `ghost_cheeks`, `ghost_eyes` (or `ghost_eyes_closed`), `ghost_lids`, `ghost_mouth`
  (or `ghost_mouth_o`). Arms rotate about their shoulders (58, 176) and (198, 176); keep turns within -30..+75 degrees (up) so
  the hands stay on the canvas;
  lids scale in y from 0 (open) to 1 (closed) about y = 106; a blink swaps the eyes for
  `ghost_eyes_closed` for about 0.12 s. `ghost_shadow` (192 x 40) lies on the ground,
  its centre 36 px below the bottom centre of the ghost canvas; shrink and fade it as
  the ghost floats up. `ghost` is the assembled ghost; `ghost_crazy` and
  `ghost_discouraged` are the end-game moods; `rocket` is the waiting ghost astride a
  rocket, with `rocket_flame` drawn behind its nozzle so that the flame can flicker.

## What SDL_image draws, and what it does not

SDL_image 2.6 rasterises SVG with its bundled nanosvg. Used here, and drawn: paths
(all commands incl. arcs), rect with rx/ry, circle, ellipse, fill, fill-rule evenodd,
fill-opacity, stroke with round caps and joins, stroke-opacity, transforms, linear and
radial gradients in user space (defined in `<defs>` before use). Not used, because it
is not drawn (or not reliably): filters and blur, masks and clip paths, `<use>`,
`<image>`, `<text>`, CSS `<style>` blocks, group opacity (opacity is set per shape),
markers, patterns. `render_sheets.py` loads every sprite through SDL_image
(`IMG_LoadTyped_RW(..., "SVG")` and `IMG_LoadSizedSVG_RW`) and compares it with
librsvg's rendering to catch anything that silently vanishes.

## Palette asset: `resources/BrisvaneColorsPreset.json`

One object with the array `_presets`; one entry per colour name and shade, in the
order Green, Blue, Aquamarine, Violet, Pink, Red, Orange, Yellow, Brown, Gray, Lime,
Sand, Ocean, Purple, each as Light, Normal, Dark (42 entries):

    {"ColorStringName": "Red Normal", "ColorName": "Red", "ColorShade": "Normal",
     "ColorPattern": {"r": 0.9647, "g": 0.349, "b": 0.2157, "a": 1.0}}

- `ColorStringName`: label, "<name> <shade>".
- `ColorName`: the colour-name enum's name as text (Green, Blue, ... Purple).
- `ColorShade`: Light, Normal or Dark.
- `ColorPattern`: red, green, blue, alpha as floats 0..1 (4 decimals: every 8-bit
  value round-trips exactly with round(v x 255)).

Light is the Normal shade mixed 30% towards white, Dark is it mixed 25% towards black.

"""


def readme():
    rows = [README_HEAD, "| name | hex Light | hex Normal | hex Dark |", "|---|---|---|---|"]
    for n in NAMES:
        rows.append("| %s | %s |" % (n, " | ".join(shade(n, s) for s in SHADES)))
    rows += ["", "## Sprite list", ""]
    folder = None
    for rel, usual, smallest, tint, nine, note in SPRITES:
        top = rel.rsplit("/", 1)[0]
        if top != folder:
            folder = top
            rows += ["", "### %s" % top, "",
                     "| sprite | canvas | usual | smallest | tint | 9-slice l,t,r,b | notes |",
                     "|---|---|---|---|---|---|---|"]
        head = open(os.path.join(ROOT, "resources", "Sprites", rel)).read(300)
        import re
        m = re.search(r'width="([\d.]+)" height="([\d.]+)"', head)
        rows.append("| `%s` | %s x %s | %s | %s | %s | %s | %s |" % (
            rel.rsplit("/", 1)[1], m.group(1), m.group(2), usual, smallest, tint,
            ", ".join(map(str, nine)) if nine else "-", note))
    rows += ["", "### Icon (resources/Icon)", "",
             "| file | size | notes |", "|---|---|---|",
             "| `icon.svg` | 512 x 512 | App icon: the red bar leaving the board through the gate; "
             "readable at 48 px. |",
             "| `icon_256.png` | 256 x 256 | `icon.svg` rendered through SDL_image. |", ""]
    with open(os.path.join(ROOT, "resources", "Sprites", "README.md"), "w") as fh:
        fh.write("\n".join(rows))


def manifest():
    with open(os.path.join(os.path.dirname(__file__), "sprites.tsv"), "w") as fh:
        for rel, usual, smallest, tint, nine, note in SPRITES:
            fh.write("\t".join([rel, usual, smallest, tint, ",".join(map(str, nine)) if nine else "", note]) + "\n")


if __name__ == "__main__":
    sprites_ui.bars()
    sprites_ui.board()
    sprites_ui.buttons()
    sprites_icons.icons()
    sprites_items.items()
    sprites_items.wheel()
    sprites_ghost.ghost()
    sprites_ghost.app_icon()
    palette()
    manifest()
    readme()
    print("%d sprites" % len(SPRITES))
