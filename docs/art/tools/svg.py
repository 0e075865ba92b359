"""Tiny SVG writer limited to what SDL_image's rasteriser draws: paths, basic shapes,
fills, strokes, opacity and linear/radial gradients. Gradients go into <defs> ahead
of the shapes that use them."""
import math


def f(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._n = 0

    def _id(self, p):
        self._n += 1
        return "%s%d" % (p, self._n)

    def lin(self, x1, y1, x2, y2, stops):
        """Linear gradient in user space; stops: [(offset, colour, opacity)]."""
        gid = self._id("l")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a))
                     for o, c, a in stops)
        self.defs.append('<linearGradient id="%s" gradientUnits="userSpaceOnUse" x1="%s" y1="%s" '
                         'x2="%s" y2="%s">%s</linearGradient>' % (gid, f(x1), f(y1), f(x2), f(y2), st))
        return "url(#%s)" % gid

    def rad(self, cx, cy, r, stops, fx=None, fy=None):
        gid = self._id("r")
        st = "".join('<stop offset="%s" stop-color="%s" stop-opacity="%s"/>' % (f(o), c, f(a))
                     for o, c, a in stops)
        fxy = ''
        if fx is not None:
            fxy = ' fx="%s" fy="%s"' % (f(fx), f(fy))
        self.defs.append('<radialGradient id="%s" gradientUnits="userSpaceOnUse" cx="%s" cy="%s" r="%s"%s>'
                         '%s</radialGradient>' % (gid, f(cx), f(cy), f(r), fxy, st))
        return "url(#%s)" % gid

    @staticmethod
    def _paint(fill, opacity, stroke, sw, extra):
        a = ' fill="%s"' % (fill if fill else "none")
        if opacity is not None and opacity < 1:
            a += ' fill-opacity="%s"' % f(opacity)
        if stroke:
            a += ' stroke="%s" stroke-width="%s" stroke-linecap="round" stroke-linejoin="round"' % (stroke, f(sw))
        return a + extra

    def add(self, raw):
        self.body.append(raw)

    def rrect(self, x, y, w, h, r, fill="#FFFFFF", opacity=None, stroke=None, sw=0, sop=None, extra=""):
        r = min(r, w / 2, h / 2)
        e = extra + ((' stroke-opacity="%s"' % f(sop)) if sop is not None else "")
        self.body.append('<rect x="%s" y="%s" width="%s" height="%s" rx="%s" ry="%s"%s/>'
                         % (f(x), f(y), f(w), f(h), f(r), f(r), self._paint(fill, opacity, stroke, sw, e)))

    def circle(self, cx, cy, r, fill="#FFFFFF", opacity=None, stroke=None, sw=0, sop=None, extra=""):
        e = extra + ((' stroke-opacity="%s"' % f(sop)) if sop is not None else "")
        self.body.append('<circle cx="%s" cy="%s" r="%s"%s/>' % (f(cx), f(cy), f(r),
                                                              self._paint(fill, opacity, stroke, sw, e)))

    def ellipse(self, cx, cy, rx, ry, fill="#FFFFFF", opacity=None, stroke=None, sw=0, extra=""):
        self.body.append('<ellipse cx="%s" cy="%s" rx="%s" ry="%s"%s/>' % (
            f(cx), f(cy), f(rx), f(ry), self._paint(fill, opacity, stroke, sw, extra)))

    def path(self, d, fill="#FFFFFF", opacity=None, stroke=None, sw=0, evenodd=False, sop=None, extra=""):
        e = extra + (' fill-rule="evenodd"' if evenodd else "")
        e += (' stroke-opacity="%s"' % f(sop)) if sop is not None else ""
        self.body.append('<path d="%s"%s/>' % (d, self._paint(fill, opacity, stroke, sw, e)))

    def line(self, x1, y1, x2, y2, stroke="#FFFFFF", sw=6, sop=None):
        self.path("M%s %sL%s %s" % (f(x1), f(y1), f(x2), f(y2)), fill=None, stroke=stroke, sw=sw, sop=sop)

    def group(self, transform, fn):
        self.body.append('<g transform="%s">' % transform)
        fn()
        self.body.append('</g>')

    def text(self):
        d = ("<defs>%s</defs>" % "".join(self.defs)) if self.defs else ""
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s">\n%s\n%s\n</svg>\n'
                % (f(self.w), f(self.h), f(self.w), f(self.h), d, "\n".join(self.body)))


# Path helpers -----------------------------------------------------------------

def rrect_d(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return ("M%s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sH%sA%s %s 0 0 1 %s %sV%sA%s %s 0 0 1 %s %sZ"
            % (f(x + r), f(y), f(x + w - r), f(r), f(r), f(x + w), f(y + r), f(y + h - r), f(r), f(r),
               f(x + w - r), f(y + h), f(x + r), f(r), f(r), f(x), f(y + h - r), f(y + r), f(r), f(r),
               f(x + r), f(y)))


def circle_d(cx, cy, r, ccw=False):
    sweep = 0 if ccw else 1
    return ("M%s %sA%s %s 0 1 %d %s %sA%s %s 0 1 %d %s %sZ"
            % (f(cx - r), f(cy), f(r), f(r), sweep, f(cx + r), f(cy), f(r), f(r), sweep, f(cx - r), f(cy)))


def poly_d(pts, close=True):
    d = "M" + "L".join("%s %s" % (f(x), f(y)) for x, y in pts)
    return d + ("Z" if close else "")


def star_pts(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        r = ro if i % 2 == 0 else ri
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def arc_pt(cx, cy, r, deg):
    a = math.radians(deg)
    return cx + r * math.cos(a), cy + r * math.sin(a)


def arc_d(cx, cy, r, a0, a1):
    """Arc from angle a0 to a1 (degrees, clockwise on screen, 0 = right)."""
    x0, y0 = arc_pt(cx, cy, r, a0)
    x1, y1 = arc_pt(cx, cy, r, a1)
    large = 1 if (a1 - a0) % 360 > 180 else 0
    sweep = 1 if a1 > a0 else 0
    if a1 < a0:
        large = 1 if (a0 - a1) % 360 > 180 else 0
    return "M%s %sA%s %s 0 %d %d %s %s" % (f(x0), f(y0), f(r), f(r), large, sweep, f(x1), f(y1))
