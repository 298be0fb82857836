#!/usr/bin/python3
"""Draws the wizard's line-art pictures.

Run from the repository root:

    /usr/bin/python3 tools/draw_line_art.py

It writes

    resources/secondary.gif  219 x 205  side view of the secondary winding
    resources/spiral.gif     700 x 500  the flat-spiral primary seen at an angle
    resources/section.gif    210 x 169  cross-section of the flat spiral
    resources/hand.png        32 x  32  pointing-hand mouse cursor

Everything is drawn from numbers in this file; the output is the same on every
run.  Pictures are drawn SS times larger and reduced by area averaging, which
smooths the edges.  In the GIFs pure white (255, 255, 255) is the background
and is saved as the transparent colour; every drawn pixel, including the
smoothed edges, stays slightly off-white so that only the background vanishes.
"""

import math
import os

from PIL import Image, ImageDraw, ImageFont

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
RES = os.path.join(ROOT, "resources")

SS = 4  # drawing scale for the GIFs
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
FONT_REGULAR = os.path.join(FONT_DIR, "DejaVuSans.ttf")
FONT_BOLD = os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")

try:
    BOX = Image.Resampling.BOX
    MEDIANCUT = Image.Quantize.MEDIANCUT
    NODITHER = Image.Dither.NONE
except AttributeError:  # older Pillow
    BOX = Image.BOX
    MEDIANCUT = Image.MEDIANCUT
    NODITHER = Image.NONE


def load_font(size, bold=False):
    """DejaVu Sans at the given pixel size; PIL's built-in font if it is missing."""
    for path in ((FONT_BOLD, FONT_REGULAR) if bold else (FONT_REGULAR,)):
        if os.path.exists(path):
            return ImageFont.truetype(path, size), False
    # The built-in font has no bold face; thicken it with a stroke instead.
    return ImageFont.load_default(), bold


def lerp(a, b, t):
    return tuple(int(round(p + (q - p) * t)) for p, q in zip(a, b))


class Pad:
    """A drawing surface addressed in final-picture pixels.

    Continuous coordinates: pixel (i, j) covers [i, i+1) x [j, j+1), so its
    centre is (i + 0.5, j + 0.5).
    """

    def __init__(self, w, h, ss=SS, mode="RGB", bg=WHITE):
        self.w, self.h, self.ss = w, h, ss
        self.im = Image.new(mode, (w * ss, h * ss), bg)
        self.d = ImageDraw.Draw(self.im)

    def p(self, x, y):
        return (x * self.ss, y * self.ss)

    def line(self, pts, width=1.0, fill=BLACK):
        self.d.line([self.p(*q) for q in pts], fill=fill,
                    width=max(1, int(round(width * self.ss))), joint="curve")

    def poly(self, pts, fill=BLACK, outline=None):
        self.d.polygon([self.p(*q) for q in pts], fill=fill, outline=outline)

    def rect(self, x0, y0, x1, y1, fill=BLACK):
        """Fill the continuous box [x0, x1] x [y0, y1]."""
        s = self.ss
        self.d.rectangle([int(round(x0 * s)), int(round(y0 * s)),
                          int(round(x1 * s)) - 1, int(round(y1 * s)) - 1], fill=fill)

    def hline(self, x0, x1, row, fill=BLACK, thick=1):
        """Horizontal line filling pixel row(s) `row`.., from x0 to x1 (continuous)."""
        self.rect(min(x0, x1), row, max(x0, x1), row + thick, fill)

    def vline(self, col, y0, y1, fill=BLACK, thick=1):
        """Vertical line filling pixel column(s) `col`.., from y0 to y1 (continuous)."""
        self.rect(col, min(y0, y1), col + thick, max(y0, y1), fill)

    def disc(self, x, y, r, fill=BLACK):
        s = self.ss
        self.d.ellipse([(x - r) * s, (y - r) * s, (x + r) * s, (y + r) * s], fill=fill)

    def ellipse(self, x, y, rx, ry, fill=BLACK):
        s = self.ss
        self.d.ellipse([(x - rx) * s, (y - ry) * s, (x + rx) * s, (y + ry) * s], fill=fill)

    def ring(self, x, y, r, width, fill=BLACK, inside=WHITE, xscale=1.0):
        """Circle outline of outer radius r; xscale widens it into an ellipse."""
        self.ellipse(x, y, r * xscale, r, fill)
        self.ellipse(x, y, (r - width) * xscale, r - width, inside)

    def arrowhead(self, tip, direction, length=6.0, half=2.2, fill=BLACK):
        """Filled arrowhead whose point is at `tip`, pointing along `direction`."""
        dx, dy = direction
        n = math.hypot(dx, dy)
        dx, dy = dx / n, dy / n
        bx, by = tip[0] - dx * length, tip[1] - dy * length
        self.poly([tip, (bx - dy * half, by + dx * half), (bx + dy * half, by - dx * half)], fill)

    def text(self, cx, cy, s, size, bold=False, xscale=1.0, fill=BLACK):
        """Write s centred (by its ink) on (cx, cy); xscale widens the letters."""
        font, fake_bold = load_font(int(round(size * self.ss)), bold)
        stroke = max(1, self.ss // 2) if fake_bold else 0
        tmp = Image.new("L", (len(s) * size * self.ss * 2 + 40, size * self.ss * 3), 0)
        ImageDraw.Draw(tmp).text((20, size * self.ss), s, fill=255, font=font,
                                 stroke_width=stroke, stroke_fill=255)
        box = tmp.getbbox()
        glyphs = tmp.crop(box)
        if xscale != 1.0:
            glyphs = glyphs.resize((max(1, int(round(glyphs.width * xscale))), glyphs.height),
                                   Image.BICUBIC)
        x0 = int(round(cx * self.ss - glyphs.width / 2))
        y0 = int(round(cy * self.ss - glyphs.height / 2))
        self.im.paste(Image.new(self.im.mode, glyphs.size, fill), (x0, y0), glyphs)

    def finish(self):
        return self.im.resize((self.w, self.h), BOX)


def save_gif(im, path):
    """Save an RGB picture as a GIF whose palette index 0 is transparent white.

    Only pixels that are exactly white become index 0; all other pixels are
    given colours from a median-cut palette that never contains pure white.
    """
    im = im.convert("RGB")
    px = list(im.getdata())
    inked = [c for c in px if c != WHITE]
    strip = Image.new("RGB", (len(inked), 1))
    strip.putdata(inked)
    q = strip.quantize(colors=255, method=MEDIANCUT, dither=NODITHER)
    pal = q.getpalette()[:255 * 3]
    pal += [0] * (255 * 3 - len(pal))
    for i in range(0, len(pal), 3):
        if pal[i:i + 3] == [255, 255, 255]:
            pal[i:i + 3] = [254, 254, 254]
    qi = iter(q.getdata())
    idx = [0 if c == WHITE else next(qi) + 1 for c in px]
    out = Image.new("P", im.size)
    out.putpalette([255, 255, 255] + pal)
    out.putdata(idx)
    out.save(path, "GIF", transparency=0, optimize=False)


# ---------------------------------------------------------------------------
# Secondary winding, side view (219 x 205).  The window shows it stretched to
# 237 x 293, i.e. about 1.32 times taller relative to its width, so letters
# and the round wire dot are drawn that much wider to look right on screen.
# ---------------------------------------------------------------------------

def draw_secondary():
    W, H = 219, 205
    pad = Pad(W, H)
    stretch = (293 / 205) / (237 / 219)  # ~1.32
    LW = 2.4      # outline of the wire
    DW = 1.3      # dimension lines
    AL, AH = 7.0, 2.6  # arrowhead length, half width

    # Six turns of thick wire, each a slanted band with rounded ends.
    xl, xr = 40.0, 146.0          # left and right extremes of the winding (D)
    t = 12.0                      # wire thickness as drawn
    pitch = 18.0
    slant = pitch / 2             # the front half of a turn drops half a pitch
    top = 46.0
    r = t / 2
    turns = []
    for i in range(6):
        y = top + r + i * pitch
        turns.append(((xl + r, y), (xr - r, y + slant)))

    def band(a, b, rad, fill):
        (x0, y0), (x1, y1) = a, b
        L = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / L * rad, (x1 - x0) / L * rad
        pad.poly([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny), (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)], fill)
        pad.disc(x0, y0, rad, fill)
        pad.disc(x1, y1, rad, fill)

    for a, b in turns:
        band(a, b, r, BLACK)
        band(a, b, r - LW, WHITE)

    bottom = turns[-1][1][1] + r  # lowest point of the winding (right end of last turn)

    # H: winding height, on the right.
    hx = 180.0
    pad.line([(xl + r + 2, top), (hx + 5, top)], 1.0)             # extension from the top
    pad.line([(xr - r, bottom), (hx + 5, bottom)], 1.0)           # extension from the bottom
    pad.line([(hx, top + 2), (hx, bottom - 2)], DW)
    pad.arrowhead((hx, top), (0, -1), AL, AH)
    pad.arrowhead((hx, bottom), (0, 1), AL, AH)
    pad.text(hx + 18, (top + bottom) / 2, "H", 17, bold=True, xscale=stretch)

    # D: diameter, underneath.
    dy = 171.0
    left_y = turns[-1][0][1]
    right_y = turns[-1][1][1]
    pad.line([(xl, left_y + 3), (xl, dy + 6)], 1.0)
    pad.line([(xr, right_y + 3), (xr, dy + 6)], 1.0)
    pad.line([(xl + 2, dy), (xr - 2, dy)], DW)
    pad.arrowhead((xl, dy), (-1, 0), AL, AH)
    pad.arrowhead((xr, dy), (1, 0), AL, AH)
    pad.text((xl + xr) / 2, 190, "D", 17, bold=True, xscale=stretch)

    # W: one wire seen end-on, with its diameter marked across it.
    wx, wy = 100.0, 27.0
    wr = 6.0
    pad.ring(wx, wy, wr, LW * 0.9, xscale=stretch)
    ex0, ex1 = wx - wr * stretch, wx + wr * stretch
    dimy = 10.0
    pad.line([(ex0, wy - 1), (ex0, dimy - 4)], 1.0)
    pad.line([(ex1, wy - 1), (ex1, dimy - 4)], 1.0)
    pad.line([(ex0 - 14, dimy), (ex1 + 14, dimy)], DW)
    pad.arrowhead((ex0, dimy), (1, 0), AL, AH)
    pad.arrowhead((ex1, dimy), (-1, 0), AL, AH)
    pad.text(ex1 + 27, 13, "W", 17, bold=True, xscale=stretch)

    # S: spacing, pointed at the gap between the second and third turns.
    gy = (turns[1][0][1] + turns[2][0][1]) / 2
    pad.line([(20, gy), (xl + 3, gy)], DW)
    pad.arrowhead((xl + 5, gy), (1, 0), AL, AH)
    pad.text(11, gy, "S", 17, bold=True, xscale=stretch)

    save_gif(pad.finish(), os.path.join(RES, "secondary.gif"))


# ---------------------------------------------------------------------------
# Flat-spiral primary seen obliquely from above (700 x 500).
#
# The window lays text fields and other controls over parts of this picture,
# so the following positions are fixed (pixel rows / columns):
#   outer edge of the spiral: columns 32 and 464, extension lines up to row 0
#   turn-gap leader:          row  68, ends at column 624
#   support-strip leader:     row 112, ends at column 624
#   tube-diameter leader:     row 316, ends at column 624
#   inner-diameter leader:    row 421, ends at column 624
# Nothing is drawn right of column 628, nor at x < 90 below y 450, nor at
# x > 400 below y 436.
# ---------------------------------------------------------------------------

SPIRAL_LEFT, SPIRAL_RIGHT = 32, 464
LEADER_END = 625            # leaders cover columns up to LEADER_END - 1 = 624
ROW_TURNS, ROW_STRIPS, ROW_TUBE, ROW_INNER = 68, 112, 316, 421


class Spiral:
    """Centre line of a three-turn Archimedean spiral and its tube outline."""

    def __init__(self):
        self.turns = 3
        self.pitch = 46.0                 # centre-to-centre distance of turns (plane units)
        self.r0 = 70.0                    # radius where the inner end starts
        self.phi0 = math.radians(225)     # both ends lie at the front left
        self.R = 9.0                      # tube radius on the picture, outline included
        top, bottom = 146.0, 412.0        # vertical extent of the picture of the spiral

        steps = 6000
        world = []
        for i in range(steps + 1):
            phi = self.phi0 + 2 * math.pi * self.turns * i / steps
            r = self.r0 + self.pitch * (phi - self.phi0) / (2 * math.pi)
            world.append((r * math.cos(phi), r * math.sin(phi)))
        minx = min(p[0] for p in world)
        maxx = max(p[0] for p in world)
        miny = min(p[1] for p in world)
        maxy = max(p[1] for p in world)
        # The tube's outer edge (centre line +- R) spans exactly the two columns'
        # centres: continuous x 32.5 .. 464.5.
        left, right = SPIRAL_LEFT + 0.5, SPIRAL_RIGHT + 0.5
        self.k = (right - left - 2 * self.R) / (maxx - minx)
        self.cx = left + self.R - self.k * minx
        # Looking down at an angle squeezes the plane vertically by `s`.
        self.s = (bottom - top - 2 * self.R) / (self.k * (maxy - miny))
        self.cy = top + self.R + self.k * self.s * maxy
        self.pts = [self.to_screen(x, y) for x, y in world]
        # Thin the sampling to about one point per half pixel of arc.
        thin = [self.pts[0]]
        for p in self.pts[1:]:
            if math.hypot(p[0] - thin[-1][0], p[1] - thin[-1][1]) >= 0.5:
                thin.append(p)
        if thin[-1] != self.pts[-1]:
            thin.append(self.pts[-1])
        self.pts = thin
        self.left_touch = min(self.pts, key=lambda p: p[0])
        self.right_touch = max(self.pts, key=lambda p: p[0])

    def to_screen(self, x, y):
        return (self.cx + self.k * x, self.cy - self.k * self.s * y)

    def inside(self, x, y):
        R2 = self.R * self.R
        for px, py in self.pts:
            if abs(px - x) <= self.R and (px - x) ** 2 + (py - y) ** 2 <= R2:
                return True
        return False

    def runs_along_column(self, x, y0, y1, step=0.05):
        """Tube intervals [(ya, yb), ...] met going down the vertical line x."""
        out, cur = [], None
        n = int((y1 - y0) / step)
        for i in range(n + 1):
            y = y0 + i * step
            if self.inside(x, y):
                if cur is None:
                    cur = y
            elif cur is not None:
                out.append((cur, y))
                cur = None
        return out

    def first_hit_along_row(self, y, x_from, x_to, step=0.05):
        """First x (going from x_from towards x_to) where row y meets the tube."""
        n = int(abs(x_to - x_from) / step)
        sgn = 1 if x_to > x_from else -1
        for i in range(n + 1):
            x = x_from + sgn * i * step
            if self.inside(x, y):
                return x
        return None


def tube_colour(u):
    """Colour of a round copper tube at normalised distance u (0 centre, 1 edge)."""
    dark, base, light = (120, 64, 18), (212, 146, 60), (255, 236, 184)
    n = math.sqrt(max(0.0, 1 - u * u))
    c = lerp(dark, base, n ** 0.8)
    h = max(0.0, (n - 0.80) / 0.20) ** 2
    return lerp(c, light, 0.9 * h)


def draw_spiral():
    W, H = 700, 500
    pad = Pad(W, H)
    sp = Spiral()
    R = sp.R

    # Two parallel support strips under the coil, crossing it diagonally.
    psi = math.radians(50)
    ux, uy = math.cos(psi), math.sin(psi)          # along the strips (plane units)
    vx, vy = -uy, ux                               # across them
    reach = sp.r0 + sp.pitch * sp.turns + 30
    strips = []
    for off in (-24.0, 24.0):
        a = sp.to_screen(off * vx - reach * ux, off * vy - reach * uy)
        b = sp.to_screen(off * vx + reach * ux, off * vy + reach * uy)
        strips.append((a, b))
    for a, b in strips:
        dx, dy = b[0] - a[0], b[1] - a[1]
        L = math.hypot(dx, dy)
        nx, ny = -dy / L * 3.0, dx / L * 3.0
        pad.poly([(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny),
                  (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)], (40, 34, 30))
        nx, ny = nx * 0.55, ny * 0.55
        pad.poly([(a[0] + nx, a[1] + ny), (b[0] + nx, b[1] + ny),
                  (b[0] - nx, b[1] - ny), (a[0] - nx, a[1] - ny)], (118, 104, 90))

    # The tube: an outline, then ever narrower, lighter strokes shifted a
    # little towards the light (upper left), which makes it read as round.
    ends = (sp.pts[0], sp.pts[-1])

    def stroke(radius, colour, ox=0.0, oy=0.0):
        pts = [(x + ox, y + oy) for x, y in sp.pts]
        pad.line(pts, 2 * radius, colour)
        for ex, ey in ends:
            pad.disc(ex + ox, ey + oy, radius, colour)

    stroke(R, (70, 38, 10))
    inner = R - 1.1
    levels = int(inner * SS * 2)
    for j in range(levels):
        rad = inner * (1 - j / levels)
        u = rad / inner
        shift = (1 - u) * inner * 0.35
        stroke(rad, tube_colour(u), -0.45 * shift, -0.9 * shift)

    # Extension lines at the outer left and right edges, up to the top.
    pad.vline(SPIRAL_LEFT, 0, sp.left_touch[1])
    pad.vline(SPIRAL_RIGHT, 0, sp.right_touch[1])

    AL, AH = 8.0, 2.6

    # Gaps between turns, measured at the back of the coil, left and right.
    turn_cols = (int(round(sp.cx - 38)), int(round(sp.cx + 38)))
    gap_marks = []
    for col in turn_cols:
        runs = sp.runs_along_column(col + 0.5, ROW_TURNS + 20, sp.cy)
        runs = runs[:3]
        gaps = [(runs[i][1], runs[i + 1][0]) for i in range(2)]
        pad.vline(col, ROW_TURNS, gaps[-1][1])
        for g0, g1 in gaps:
            al = min(5.0, (g1 - g0) / 2 - 0.3)
            pad.arrowhead((col + 0.5, g0), (0, -1), al, 2.3)
            pad.arrowhead((col + 0.5, g1), (0, 1), al, 2.3)
        gap_marks.append((col, gaps))
    pad.hline(turn_cols[0], LEADER_END, ROW_TURNS)

    # Bracket over the upper ends of the two strips, opening towards them.
    sx, sy = strips[0][1][0] - strips[0][0][0], strips[0][1][1] - strips[0][0][1]
    sl = math.hypot(sx, sy)
    sx, sy = sx / sl, sy / sl                       # along the strips, on the picture
    e1, e2 = strips[0][1], strips[1][1]
    qx, qy = e2[0] - e1[0], e2[1] - e1[1]
    ql = math.hypot(qx, qy)
    qx, qy = qx / ql, qy / ql                       # across the strips
    ahead, over, tick = 7.0, 6.0, 6.0
    b1 = (e1[0] + sx * ahead - qx * over, e1[1] + sy * ahead - qy * over)
    b2 = (e2[0] + sx * ahead + qx * over, e2[1] + sy * ahead + qy * over)
    pad.line([(b1[0] - sx * tick, b1[1] - sy * tick), b1, b2,
              (b2[0] - sx * tick, b2[1] - sy * tick)], 1.2)
    mid = ((b1[0] + b2[0]) / 2, (b1[1] + b2[1]) / 2)
    knee = (mid[0] + sx * (mid[1] - (ROW_STRIPS + 0.5)) / -sy, ROW_STRIPS + 0.5)
    pad.line([mid, knee], 1.0)
    pad.hline(knee[0] - 0.5, LEADER_END, ROW_STRIPS)
    bracket = (b1, b2, mid, knee)

    # Tube diameter across the outermost turn on the right.
    yc = ROW_TUBE + 0.5
    outer = sp.first_hit_along_row(yc, SPIRAL_RIGHT + 3, sp.cx)
    x = outer
    while sp.inside(x, yc):
        x -= 0.05
    inner_edge = x + 0.05
    pad.hline(inner_edge - 11, LEADER_END, ROW_TUBE)
    pad.arrowhead((inner_edge, yc), (1, 0), AL, AH)
    pad.arrowhead((outer, yc), (-1, 0), AL, AH)
    tube_mark = (inner_edge, outer)

    # Inner diameter: extension lines from the central opening down to the
    # dimension line below the coil.
    ym = sp.cy
    xl = sp.first_hit_along_row(ym, sp.cx, 0)
    xr = sp.first_hit_along_row(ym, sp.cx, W)
    cl_, cr_ = int(round(xl - 0.5)), int(round(xr - 0.5))
    pad.vline(cl_, ym + 2, ROW_INNER + 6)
    pad.vline(cr_, ym + 2, ROW_INNER + 6)
    pad.hline(cl_ + 0.5, LEADER_END, ROW_INNER)
    pad.arrowhead((cl_ + 0.5, ROW_INNER + 0.5), (-1, 0), AL, AH)
    pad.arrowhead((cr_ + 0.5, ROW_INNER + 0.5), (1, 0), AL, AH)

    save_gif(pad.finish(), os.path.join(RES, "spiral.gif"))
    return {
        "spiral": sp, "turn_cols": gap_marks, "bracket": bracket,
        "tube": tube_mark, "inner": (xl, xr, cl_, cr_, ym), "strips": strips,
    }


# ---------------------------------------------------------------------------
# Cross-section of the flat spiral (210 x 169).  The window draws a line down
# onto the "Do" dimension line at x = 152 and one up to the "DI" dimension
# line at x = 120, so both lines pass over those columns.
# ---------------------------------------------------------------------------

def draw_section():
    W, H = 210, 169
    pad = Pad(W, H)
    AL, AH = 6.5, 2.2
    # Turn centres sit on pixel centres and the radius is whole, so every edge
    # of a turn falls on a pixel centre and the extension lines stay crisp.
    cxm = 105.5                    # centre of the coil (column 105)
    row = 92.5                     # centre line of the turns (row 92)
    rad = 7.0                      # turn radius
    pitch = 22.0
    first = 24.5                   # centre of the outermost left turn
    lefts = [first + i * pitch for i in range(3)]
    rights = [2 * cxm - x for x in reversed(lefts)]
    circles = lefts + rights

    def col(x):                    # the pixel column whose centre is x
        return int(math.floor(x))

    def ext(x, y0, y1):            # extension line through the edge at x
        pad.vline(col(x), y0, y1)

    def dim(xa, xb, y, outside=0.0):
        """Dimension line on pixel row y between edges xa < xb.  With
        outside > 0 the arrows sit outside the edges and point inwards."""
        yc = y + 0.5
        if outside:
            pad.hline(xa - outside, xb + outside, y)
            pad.arrowhead((xa, yc), (1, 0), AL, AH)
            pad.arrowhead((xb, yc), (-1, 0), AL, AH)
        else:
            pad.hline(xa, xb, y)
            pad.arrowhead((xa, yc), (-1, 0), AL, AH)
            pad.arrowhead((xb, yc), (1, 0), AL, AH)

    # The secondary in section between the innermost turns, and its centre line.
    in_l, in_r = lefts[-1] + rad, rights[0] - rad
    bar_l, bar_r = col(in_l) + 6, col(in_r) - 5
    bar_t, bar_b = 66, 120
    pad.rect(bar_l, bar_t, bar_r, bar_b, BLACK)
    pad.rect(bar_l + 1, bar_t + 1, bar_r - 1, bar_b - 1, (128, 128, 128))
    y = bar_t - 5
    while y < bar_b + 6:
        pad.vline(col(cxm), y, min(y + 6, bar_b + 6), (0, 0, 0))
        y += 9

    for x in circles:
        pad.ring(x, row, rad + 0.6, 1.2)

    # Do: across the whole row, at the top.
    do_y = 16
    xa, xb = circles[0] - rad, circles[-1] + rad
    ext(xa, do_y - 5, row - 1)
    ext(xb, do_y - 5, row - 1)
    dim(xa, xb, do_y)
    pad.text(cxm, do_y - 8, "Do", 13)

    # DI: between the innermost turns.
    di_y = 56
    ext(in_l, di_y - 5, row - 1)
    ext(in_r, di_y - 5, row - 1)
    dim(in_l, in_r, di_y)
    pad.text(cxm - 14, di_y - 8, "DI", 13)

    # W: across the outermost left turn, arrows from outside.
    w_y = 140
    wa, wb = lefts[0] - rad, lefts[0] + rad
    ext(wa, row + 1, w_y + 5)
    ext(wb, row + 1, w_y + 5)
    dim(wa, wb, w_y, outside=10)
    pad.text(24, 157, "W", 13)

    # S: across the gap between the two inner turns on the right.
    s_y = 132
    sa, sb = rights[0] + rad, rights[1] - rad
    ext(sa, row + 1, s_y + 5)
    ext(sb, row + 1, s_y + 5)
    dim(sa, sb, s_y, outside=10)
    pad.text(160, 150, "S", 13)

    save_gif(pad.finish(), os.path.join(RES, "section.gif"))
    return {"Do": (xa, xb, do_y), "DI": (in_l, in_r, di_y), "W": (wa, wb, w_y),
            "S": (sa, sb, s_y), "centre": cxm}


# ---------------------------------------------------------------------------
# Pointing-hand cursor (32 x 32, transparent), index finger up and to the left.
# HOTSPOT: pixel (3, 3) -- the fingertip.
# ---------------------------------------------------------------------------

HAND_HOTSPOT = (3, 3)
HAND_TILT = math.radians(35)       # how far the finger leans to the left of straight up
HAND_TIP_AT = (3.35, 3.35)         # where the outline's tip lands (inside pixel 3, 3)


def rounded_rect(x0, y0, x1, y1, r, n=10):
    pts = []
    for cx, cy, a0 in ((x1 - r, y0 + r, -90), (x1 - r, y1 - r, 0),
                       (x0 + r, y1 - r, 90), (x0 + r, y0 + r, 180)):
        for i in range(n + 1):
            a = math.radians(a0 + 90 * i / n)
            pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def capsule(a, b, r, n=12):
    (x0, y0), (x1, y1) = a, b
    ang = math.atan2(y1 - y0, x1 - x0)
    pts = []
    for i in range(n + 1):
        t = ang - math.pi / 2 + math.pi * i / n
        pts.append((x1 + r * math.cos(t), y1 + r * math.sin(t)))
    for i in range(n + 1):
        t = ang + math.pi / 2 + math.pi * i / n
        pts.append((x0 + r * math.cos(t), y0 + r * math.sin(t)))
    return pts


def draw_hand():
    S8 = 8
    o = 1.15                                   # outline thickness
    # The hand upright, fingertip at (0, 0), y downwards.
    def shapes(g):
        return [
            rounded_rect(-2.6 - g, 0 - g, 2.6 + g, 14 + g, 2.6 + g),            # index finger
            rounded_rect(-2.6 - g, 9.5 - g, 11.6 + g, 21.5 + g, 3.0 + g),       # palm
            rounded_rect(2.0 - g, 7.2 - g, 5.9 + g, 14 + g, 1.9 + g),           # middle finger
            rounded_rect(5.6 - g, 8.0 - g, 9.0 + g, 14 + g, 1.7 + g),           # ring finger
            rounded_rect(8.7 - g, 9.4 - g, 11.6 + g, 15 + g, 1.45 + g),         # little finger
            capsule((-0.5, 18.5), (-5.6, 12.6), 2.2 + g),                       # thumb
            rounded_rect(-0.6 - g, 20.0 - g, 10.6 + g, 26.0 + g, 1.0 + g),      # wrist
        ]
    details = [
        [(5.9, 9.6), (5.9, 14.6)],
        [(8.95, 10.6), (8.95, 15.0)],
        [(2.6, 9.0), (2.6, 15.2)],
        [(-1.6, 14.2), (-0.9, 17.6)],
        [(-0.6, 20.6), (10.6, 20.6)],
    ]
    c, s = math.cos(HAND_TILT), math.sin(HAND_TILT)
    tipx, tipy = HAND_TIP_AT
    # Rotating counter-clockwise on the screen: straight up turns up-left.
    def place(x, y):
        y = y + o   # so the tip of the outline is the origin
        rx = x * c + y * s
        ry = -x * s + y * c
        return ((rx + tipx) * S8, (ry + tipy) * S8)

    im = Image.new("RGBA", (32 * S8, 32 * S8), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    for poly in shapes(o):
        d.polygon([place(*p) for p in poly], fill=(0, 0, 0, 255))
    for poly in shapes(0):
        d.polygon([place(*p) for p in poly], fill=(255, 255, 255, 255))
    for seg in details:
        d.line([place(*p) for p in seg], fill=(0, 0, 0, 255), width=int(0.9 * S8))
    small = im.convert("RGBa").resize((32, 32), BOX).convert("RGBA")
    small.save(os.path.join(RES, "hand.png"), "PNG")


def main():
    os.makedirs(RES, exist_ok=True)
    draw_secondary()
    spiral = draw_spiral()
    section = draw_section()
    draw_hand()
    return spiral, section


if __name__ == "__main__":
    main()
