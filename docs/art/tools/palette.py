"""The game's palette: 14 colour names in Light, Normal and Dark shades.

Normal shades are the art direction's; Light and Dark keep the hue and move the
colour a quarter to a third of the way towards white or black."""

NAMES = ["Green", "Blue", "Aquamarine", "Violet", "Pink", "Red", "Orange", "Yellow",
         "Brown", "Gray", "Lime", "Sand", "Ocean", "Purple"]
SHADES = ["Light", "Normal", "Dark"]

NORMAL = {
    "Green": "#20D98E", "Blue": "#51A2FF", "Aquamarine": "#2FD3C8", "Violet": "#B065E8",
    "Pink": "#FF6FAE", "Red": "#F65937", "Orange": "#D94C08", "Yellow": "#FFD627",
    "Brown": "#58220C", "Gray": "#8D9AA8", "Lime": "#A5DC2B", "Sand": "#E6C17F",
    "Ocean": "#1E7CA6", "Purple": "#623FC9",
}


def _rgb(hexs):
    return tuple(int(hexs[i:i + 2], 16) / 255.0 for i in (1, 3, 5))


def _hex(rgb):
    return "#" + "".join("%02X" % max(0, min(255, round(c * 255))) for c in rgb)


def shade(name, which):
    """Light mixes the Normal shade 30% towards white, Dark 25% towards black."""
    base = _rgb(NORMAL[name])
    if which == "Light":
        return _hex(tuple(c + (1.0 - c) * 0.30 for c in base))
    if which == "Dark":
        return _hex(tuple(c * 0.75 for c in base))
    return NORMAL[name]


def table():
    return {(n, s): shade(n, s) for n in NAMES for s in SHADES}


def C(name, which="Normal"):
    return shade(name, which)
