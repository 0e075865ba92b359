"""Renders every sprite through SDL_image (svgrender) at its usual and smallest draw
size, cross-checks against librsvg, and assembles contact sheets in docs/art/.
Needs: svgrender built from svgrender.cpp, ImageMagick, rsvg-convert (optional)."""
import os
import re
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", "..", ".."))
SPR = os.path.join(ROOT, "resources", "Sprites")
OUT = os.path.join(ROOT, "docs", "art")
TMP = os.environ.get("SHEET_TMP", "/tmp/bars_sheets")
RENDER = os.environ.get("SVGRENDER", "/tmp/svgrender")
CONVERT = "/usr/bin/convert" if os.path.exists("/usr/bin/convert") else "convert"
BG = "#17324A"
BG_LIGHT = "#8FA8BF"   # ghost parts carry dark ink that vanishes on the screen blue


def run(*a, **kw):
    return subprocess.run(a, check=True, capture_output=True, text=True, **kw)


def canvas(path):
    head = open(path).read(400)
    m = re.search(r'width="([\d.]+)" height="([\d.]+)"', head)
    return int(float(m.group(1))), int(float(m.group(2)))


def size_of(txt, fallback):
    m = re.search(r"(\d+) x (\d+)", txt)
    return (int(m.group(1)), int(m.group(2))) if m else fallback


def nine(src, dst, w, h, b):
    """Stretches a native-size raster like a 9-slice image with borders l, t, r, b."""
    l, t, r, bt = b
    sw, sh = canvas_png(src)
    cw, ch = max(w - l - r, 1), max(h - t - bt, 1)
    rows = []
    for yi, (y, hh, th) in enumerate(((0, t, t), (t, sh - t - bt, ch), (sh - bt, bt, bt))):
        if th <= 0 or hh <= 0:
            continue
        cells = []
        for xi, (x, ww, tw) in enumerate(((0, l, l), (l, sw - l - r, cw), (sw - r, r, r))):
            if tw <= 0 or ww <= 0:
                continue
            piece = "%s_%d%d.png" % (dst[:-4], yi, xi)
            run(CONVERT, src, "-crop", "%dx%d+%d+%d" % (ww, hh, x, y), "+repage",
                "-resize", "%dx%d!" % (tw, th), piece)
            cells.append(piece)
        row = "%s_row%d.png" % (dst[:-4], yi)
        run(CONVERT, *cells, "+append", row)
        rows.append(row)
    run(CONVERT, *rows, "-append", dst)


def canvas_png(p):
    out = run("identify", "-format", "%w %h", p).stdout.split()
    return int(out[0]), int(out[1])


def main():
    shutil.rmtree(TMP, ignore_errors=True)
    os.makedirs(TMP)
    rows = [l.rstrip("\n").split("\t") for l in open(os.path.join(HERE, "sprites.tsv"))]
    groups = {}
    problems = []
    for rel, usual, smallest, tint, nines, note in rows:
        path = os.path.join(SPR, rel)
        cw, ch = canvas(path)
        base = rel.replace("/", "__")[:-4]
        native = os.path.join(TMP, base + "_native.png")
        r = subprocess.run([RENDER, path, native], capture_output=True, text=True)
        if r.returncode != 0:
            problems.append("%s: SDL_image failed: %s" % (rel, r.stderr.strip()))
            continue
        tiles = []
        if nines:
            b = tuple(int(v) for v in nines.split(","))
            for tag, txt in (("usual", usual), ("small", smallest)):
                w, h = size_of(txt, (cw, ch))
                w, h = max(w, b[0] + b[2] + 1), max(h, b[1] + b[3] + 1)
                dst = os.path.join(TMP, "%s_%s.png" % (base, tag))
                nine(native, dst, w, h, b)
                tiles.append((dst, "%s %dx%d" % (tag, w, h)))
        else:
            for tag, txt in (("usual", usual), ("small", smallest)):
                w, h = size_of(txt, (cw, ch))
                dst = os.path.join(TMP, "%s_%s.png" % (base, tag))
                run(RENDER, path, dst, str(w), str(h))
                tiles.append((dst, "%s %dx%d" % (tag, w, h)))
        # Lines must stay 2 px or wider at the smallest draw size.
        # A stroke in the fill's own colour only rounds a shape's corners: not a line.
        widths = []
        for el in re.findall(r"<(?:path|rect|circle|ellipse)[^>]*>", open(path).read()):
            m = re.search(r'stroke-width="([\d.]+)"', el)
            fill = re.search(r' fill="([^"]+)"', el)
            stroke = re.search(r' stroke="([^"]+)"', el)
            if m and not (fill and stroke and fill.group(1) == stroke.group(1)):
                widths.append(float(m.group(1)))
        sw_min = min(widths or [99])
        if not nines:
            w, h = size_of(smallest, (cw, ch))
            scale = min(w / cw, h / ch)
        else:
            scale = 1.0
        if sw_min * scale < 2.0:
            problems.append("%s: thinnest line %.1f px at the smallest size" % (rel, sw_min * scale))
        # Cross-check with librsvg: SDL_image silently drops what it cannot draw.
        if shutil.which("rsvg-convert"):
            ref = os.path.join(TMP, base + "_rsvg.png")
            run("rsvg-convert", "-w", str(cw), "-h", str(ch), "-o", ref, path)
            cmp = subprocess.run([ "compare", "-metric", "RMSE", native, ref, "null:"],
                                 capture_output=True, text=True)
            m = re.search(r"\(([\d.e-]+)\)", cmp.stderr)
            if m and float(m.group(1)) > 0.05:  # anti-aliasing alone stays below
                problems.append("%s: differs from librsvg, RMSE %.3f" % (rel, float(m.group(1))))
        groups.setdefault(rel.split("/")[0], []).append((rel, tiles))

    for g, items in groups.items():
        files = []
        for rel, tiles in items:
            for p, label in tiles:
                w, h = canvas_png(p)
                padded = p[:-4] + "_pad.png"
                run(CONVERT, p, "-background", "none", "-gravity", "center",
                    "-extent", "%dx%d" % (max(w, 150), h), padded)
                files += ["-label", "%s\n%s" % (os.path.basename(rel)[:-4], label), padded]
        out = os.path.join(OUT, "sheet_%s.png" % g.lower())
        run("montage", "-font", "DejaVu-Sans", "-background", BG_LIGHT if g == "Ghost" else BG, "-fill", "#CFE3F2", "-pointsize", "12", *files,
            "-tile", "8x", "-geometry", "+12+12", out)
        print(out)
    palette_sheet()
    for p in problems:
        print("PROBLEM", p)


def palette_sheet():
    """Every palette colour in its three shades, plus a bar tinted with it."""
    sys.path.insert(0, HERE)
    from palette import NAMES, SHADES, shade
    files = []
    native = os.path.join(TMP, "Bars__bar_native.png")
    marks = ["dot", "ring", "stripes", "plus", "diamond", "triangle", "square", "dots2"]
    for i, n in enumerate(NAMES):
        for sh in SHADES:
            sw = os.path.join(TMP, "sw_%s_%s.png" % (n, sh))
            run(CONVERT, "-size", "96x96", "xc:" + shade(n, sh), sw)
            files += ["-label", "%s %s\n%s" % (n, sh, shade(n, sh)), sw]
        bar = os.path.join(TMP, "pal_bar_%s.png" % n)
        nine(native, bar, 192, 96, (36, 36, 36, 36))
        rgb = [int(shade(n, "Normal")[k:k + 2], 16) / 255 for k in (1, 3, 5)]
        run(CONVERT, bar, "-channel", "R", "-evaluate", "multiply", str(rgb[0]), "-channel", "G", "-evaluate",
            "multiply", str(rgb[1]), "-channel", "B", "-evaluate", "multiply", str(rgb[2]), "+channel", bar)
        mark = os.path.join(TMP, "pal_mark_%s.png" % n)
        run(RENDER, os.path.join(SPR, "Bars/Marks/mark_%s.svg" % marks[i % 8]), mark, "40", "40")
        rgb = [int(shade(n, "Dark")[k:k + 2], 16) / 255 for k in (1, 3, 5)]
        run(CONVERT, mark, "-channel", "R", "-evaluate", "multiply", str(rgb[0]), "-channel", "G", "-evaluate",
            "multiply", str(rgb[1]), "-channel", "B", "-evaluate", "multiply", str(rgb[2]), "+channel", mark)
        run(CONVERT, bar, mark, "-gravity", "center", "-composite", bar)
        files += ["-label", "%s bar" % n, bar]
    out = os.path.join(OUT, "sheet_palette.png")
    run("montage", "-font", "DejaVu-Sans", "-background", BG, "-fill", "#CFE3F2", "-pointsize", "12", *files,
        "-tile", "8x", "-geometry", "+10+10", out)
    print(out)


if __name__ == "__main__":
    main()
