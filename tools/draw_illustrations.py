#!/usr/bin/python3
"""Draw the coilwizard illustrations.

Every picture is drawn from scratch here (shapes, gradients, glows and
text), so the output is our own artwork and fully reproducible:

    /usr/bin/python3 tools/draw_illustrations.py      (from the repo root)

Only Pillow is needed.  Each picture is drawn at SS times its final size
and scaled down with LANCZOS for smooth edges.  All randomness comes from
random.Random objects with fixed seeds, so runs give identical files.
"""

import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "resources")

CJK_BOLD = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
CJK_SC_INDEX = 2  # "Noto Sans CJK SC" inside the collection
LATIN_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
LATIN_COND_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf"


# ---------------------------------------------------------------------------
# small helpers
# ---------------------------------------------------------------------------

def sc(v):
    """Scale a number / point / nested list from final pixels to canvas pixels."""
    if isinstance(v, (int, float)):
        return v * SS
    return type(v)(sc(x) for x in v) if not isinstance(v, list) else [sc(x) for x in v]


def clamp(v, lo=0.0, hi=1.0):
    return lo if v < lo else hi if v > hi else v


def lerp(a, b, t):
    return a + (b - a) * t


def mix(c1, c2, t):
    return tuple(int(round(lerp(a, b, t))) for a, b in zip(c1, c2))


def ramp(stops, t):
    """Colour at t from a list of (position, colour) stops."""
    if t <= stops[0][0]:
        return stops[0][1]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if t <= p1:
            return mix(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0.0)
    return stops[-1][1]


def vgradient(size, stops):
    """Vertical multi-stop gradient image (RGB), size in canvas pixels."""
    w, h = size
    strip = Image.new("RGB", (1, h))
    strip.putdata([ramp(stops, y / max(1, h - 1)) for y in range(h)])
    return strip.resize((w, h), Image.NEAREST)


def hgradient(size, stops):
    w, h = size
    strip = Image.new("RGB", (w, 1))
    strip.putdata([ramp(stops, x / max(1, w - 1)) for x in range(w)])
    return strip.resize((w, h), Image.NEAREST)


def radial_mask(size, center, radii, power=1.0, step=4):
    """'L' mask: 255 at centre falling to 0 at the ellipse radii (canvas px)."""
    w, h = size
    sw, sh = max(1, w // step), max(1, h // step)
    cx, cy = center[0] / step, center[1] / step
    rx, ry = radii[0] / step, radii[1] / step
    data = []
    for y in range(sh):
        dy = (y + 0.5 - cy) / ry
        for x in range(sw):
            dx = (x + 0.5 - cx) / rx
            d = math.sqrt(dx * dx + dy * dy)
            v = clamp(1.0 - d) ** power
            # smoothstep for a soft look
            v = v * v * (3 - 2 * v)
            data.append(int(255 * v))
    m = Image.new("L", (sw, sh))
    m.putdata(data)
    return m.resize((w, h), Image.BILINEAR)


def blur(img, radius_final):
    return img.filter(ImageFilter.GaussianBlur(radius_final * SS))


def screen(base, layer):
    return ImageChops.screen(base, layer)


def fade(mask, opacity):
    return mask.point(lambda v: int(v * opacity))


def finish(img, size):
    return img.resize(size, Image.LANCZOS)


def save_jpeg(img, name, size):
    out = finish(img.convert("RGB"), size)
    assert out.size == size
    out.save(os.path.join(OUT, name), "JPEG", quality=90, optimize=True, subsampling=0)
    print("wrote", name, out.size)


def font(path, px, index=0):
    return ImageFont.truetype(path, int(round(px * SS)), index=index)


def cjk(px):
    return font(CJK_BOLD, px, CJK_SC_INDEX)


def fit_font(path, text, max_w, max_px, index=0):
    """Largest font (final px, at most max_px) whose text fits max_w final px."""
    px = max_px
    while px > 6:
        f = font(path, px, index)
        l, t, r, b = f.getbbox(text)
        if (r - l) <= max_w * SS:
            return f
        px -= 0.5
    return font(path, px, index)


def text_center(draw, xy, text, fnt, fill):
    draw.text(sc(xy), text, font=fnt, fill=fill, anchor="mm")


def polyline(draw, pts, fill, width):
    draw.line([sc(p) for p in pts], fill=fill, width=max(1, int(round(width * SS))), joint="curve")
    r = width * SS / 2.0
    for p in (pts[0], pts[-1]):
        x, y = sc(p)
        draw.ellipse((x - r, y - r, x + r, y + r), fill=fill)


def inset_convex(points, r):
    """Move every edge of a convex polygon (clockwise on screen) inwards by r."""
    n = len(points)
    # orientation
    area = sum(points[i][0] * points[(i + 1) % n][1] - points[(i + 1) % n][0] * points[i][1] for i in range(n))
    sign = 1.0 if area > 0 else -1.0
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        dx, dy = x1 - x0, y1 - y0
        L = math.hypot(dx, dy)
        nx, ny = -dy / L * sign, dx / L * sign  # inward normal
        lines.append(((x0 + nx * r, y0 + ny * r), (dx, dy)))
    out = []
    for i in range(n):
        (p, d), (q, e) = lines[i - 1], lines[i]
        den = d[0] * e[1] - d[1] * e[0]
        t = ((q[0] - p[0]) * e[1] - (q[1] - p[1]) * e[0]) / den
        out.append((p[0] + d[0] * t, p[1] + d[1] * t))
    return out


def rounded_poly_mask(size, points, r):
    """Mask of a convex polygon (final px) with corners rounded by r (final px)."""
    m = Image.new("L", size, 0)
    d = ImageDraw.Draw(m)
    inner = [sc(p) for p in inset_convex(points, r)]
    d.polygon(inner, fill=255)
    rr = r * SS
    d.line(inner + [inner[0]], fill=255, width=int(2 * rr))
    for x, y in inner:
        d.ellipse((x - rr, y - rr, x + rr, y + rr), fill=255)
    return m


def drop_shadow(bg, layer, offset, radius, opacity, color=(40, 42, 50)):
    alpha = layer.split()[3]
    sh = Image.new("L", bg.size, 0)
    sh.paste(alpha, (int(offset[0] * SS), int(offset[1] * SS)))
    sh = blur(sh, radius)
    bg.paste(Image.new("RGB", bg.size, color), (0, 0), fade(sh, opacity))


def composite(bg, layer):
    bg.paste(layer, (0, 0), layer)


def normalize(v):
    L = math.sqrt(sum(c * c for c in v))
    return tuple(c / L for c in v)


# ---------------------------------------------------------------------------
# per-pixel shaders (small areas only, pure Python)
# ---------------------------------------------------------------------------

LIGHT = normalize((-0.55, -0.65, 0.75))
VIEW = (0.0, 0.0, 1.0)
HALF = normalize((LIGHT[0], LIGHT[1], LIGHT[2] + 1.0))


def shade_disc(layer, cx, cy, rx, ry, base, dark, spec_str=0.75, shininess=28, roll=7):
    """A dipped ceramic disc seen from the front: flat face, rolled rim."""
    x0, x1 = int(sc(cx - rx)) - 1, int(sc(cx + rx)) + 2
    y0, y1 = int(sc(cy - ry)) - 1, int(sc(cy + ry)) + 2
    w, h = x1 - x0, y1 - y0
    RX, RY = sc(rx), sc(ry)
    CX, CY = sc(cx), sc(cy)
    px = []
    for y in range(y0, y1):
        yn = (y + 0.5 - CY) / RY
        for x in range(x0, x1):
            xn = (x + 0.5 - CX) / RX
            d2 = xn * xn + yn * yn
            if d2 > 1.0:
                px.append((0, 0, 0, 0))
                continue
            d = math.sqrt(d2)
            f = 0.97 * d ** roll + 0.12 * d
            nx, ny = xn / (d + 1e-9) * f, yn / (d + 1e-9) * f
            nz = math.sqrt(max(0.0, 1.0 - nx * nx - ny * ny))
            diff = clamp(nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2])
            spec = clamp(nx * HALF[0] + ny * HALF[1] + nz * HALF[2]) ** shininess
            # broad soft sheen across the face
            sheen = clamp(1.0 - math.hypot(xn + 0.35, yn + 0.4) / 0.9) ** 2 * 0.18
            t = clamp(0.25 + 0.85 * diff)
            c = [lerp(dk, b, t) for b, dk in zip(base, dark)]
            c = [v + (255 - v) * clamp(spec * spec_str + sheen) for v in c]
            px.append((int(c[0]), int(c[1]), int(c[2]), 255))
    tile = Image.new("RGBA", (w, h))
    tile.putdata(px)
    layer.alpha_composite(tile, (x0, y0))


def shade_sphere(layer, cx, cy, r, sky, floor, coil=(170, 90, 46), glint=(190, 120, 255), key=1.0, fill=0.25,
                 base=(150, 152, 164)):
    """Polished metal ball: reflects a dark sky, a lit floor, the copper coil
    below it and the violet spark light; one crisp highlight from the key light."""
    x0, x1 = int(sc(cx - r)) - 1, int(sc(cx + r)) + 2
    y0, y1 = int(sc(cy - r)) - 1, int(sc(cy + r)) + 2
    w, h = x1 - x0, y1 - y0
    R, CX, CY = sc(r), sc(cx), sc(cy)
    px = []
    for y in range(y0, y1):
        yn = (y + 0.5 - CY) / R
        for x in range(x0, x1):
            xn = (x + 0.5 - CX) / R
            d2 = xn * xn + yn * yn
            if d2 > 1.0:
                px.append((0, 0, 0, 0))
                continue
            nz = math.sqrt(1.0 - d2)
            nx, ny = xn, yn
            # reflected view ray
            rx, ry, rz = 2 * nz * nx, 2 * nz * ny, 2 * nz * nz - 1
            # environment: sky above the horizon, floor below, soft horizon
            hz = clamp((ry + 0.08) / 0.5)
            hz = hz * hz * (3 - 2 * hz)
            env = mix(sky, floor, hz)
            # the copper coil straight below the ball
            cw = math.exp(-(rx / (0.1 + 0.25 * clamp(ry))) ** 4) * clamp((ry - 0.2) / 0.35)
            env = mix(env, coil, cw * 0.8)
            # violet light from the sparks on the right
            env = mix(env, glint, clamp((rx - 0.35) / 0.6) ** 2 * 0.55)
            fres = 0.55 + 0.45 * (1.0 - nz) ** 2
            diff = clamp(nx * LIGHT[0] + ny * LIGHT[1] + nz * LIGHT[2])
            c = [e * fres + b * diff * fill for e, b in zip(env, base)]
            spec = clamp(nx * HALF[0] + ny * HALF[1] + nz * HALF[2])
            s_ = clamp(spec ** 90 * 1.6 * key + spec ** 9 * 0.22 * key)
            c = [v + (255 - v) * s_ for v in c]
            px.append((int(clamp(c[0], 0, 255)), int(clamp(c[1], 0, 255)), int(clamp(c[2], 0, 255)), 255))
    tile = Image.new("RGBA", (w, h))
    tile.putdata(px)
    layer.alpha_composite(tile, (x0, y0))


def shade_winding(layer, cx, top, bottom, r, persp, pitch, shadow_to=None, dark_top=1.0):
    """Copper secondary: a cylinder covered with round enamelled wire turns."""
    x0, x1 = int(sc(cx - r)), int(sc(cx + r)) + 1
    y0, y1 = int(sc(top)), int(sc(bottom + r * persp)) + 1
    w, h = x1 - x0, y1 - y0
    R, CX = sc(r), sc(cx)
    P = sc(pitch)
    RYB = sc(r * persp)
    BOT = sc(bottom)
    px = []
    copper_dark = (52, 20, 8)
    copper = (196, 104, 52)
    copper_hi = (255, 214, 170)
    for y in range(y0, y1):
        yf = (y - y0) / max(1, (y1 - y0))
        # shadow under the top load: darker near the top
        shade = dark_top + (1.0 - dark_top) * clamp(yf / (shadow_to if shadow_to else 1e-9)) if shadow_to else 1.0
        for x in range(x0, x1):
            xn = (x + 0.5 - CX) / R
            if abs(xn) > 1.0:
                px.append((0, 0, 0, 0))
                continue
            nz = math.sqrt(1.0 - xn * xn)
            # seen a little from above: each turn curves down in the middle
            ys = y - RYB * nz
            if y > BOT + RYB * nz:
                px.append((0, 0, 0, 0))
                continue
            f = (ys / P) % 1.0
            v = (f - 0.5) * 2.0  # -1..1 across one wire
            wz = math.sqrt(max(0.0, 1.0 - v * v))
            # normal: cylinder normal tilted by the round wire
            nx, ny, nzz = xn * 0.9, v * 0.75, nz
            L = math.sqrt(nx * nx + ny * ny + nzz * nzz)
            nx, ny, nzz = nx / L, ny / L, nzz / L
            diff = clamp(nx * LIGHT[0] + ny * LIGHT[1] + nzz * LIGHT[2])
            spec = clamp(nx * HALF[0] + ny * HALF[1] + nzz * HALF[2]) ** 24
            groove = 0.45 + 0.55 * wz ** 0.5
            t = clamp((0.12 + 0.95 * diff) * groove)
            c = [lerp(a, b, t) for a, b in zip(copper_dark, copper)]
            c = [v_ + (h_ - v_) * clamp(spec * 0.9 * wz) for v_, h_ in zip(c, copper_hi)]
            # rim darkening at the silhouette
            edge = clamp((1.0 - nz) * 1.5) ** 2
            c = [v_ * (1.0 - 0.6 * edge) * shade for v_ in c]
            px.append((int(c[0]), int(c[1]), int(c[2]), 255))
    tile = Image.new("RGBA", (w, h))
    tile.putdata(px)
    layer.alpha_composite(tile, (x0, y0))


# ---------------------------------------------------------------------------
# sparks
# ---------------------------------------------------------------------------

def jagged(rng, p0, p1, rough, depth):
    """Midpoint displacement between two points -> list of points."""
    pts = [p0, p1]
    amp = rough
    for _ in range(depth):
        out = [pts[0]]
        for a, b in zip(pts, pts[1:]):
            mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
            dx, dy = b[0] - a[0], b[1] - a[1]
            L = math.hypot(dx, dy) or 1.0
            off = rng.uniform(-1, 1) * amp * L
            out.append((mx - dy / L * off, my + dx / L * off))
            out.append(b)
        pts = out
        amp *= 0.62
    return pts


def spark_through(rng, waypoints, rough=0.32, depth=4):
    pts = [waypoints[0]]
    for a, b in zip(waypoints, waypoints[1:]):
        pts += jagged(rng, a, b, rough, depth)[1:]
    return pts


def branches(rng, path, count, length, allowed, spread=0.9, rough=0.35):
    """Side branches that fork off a path and fade out."""
    out = []
    tries = 0
    while len(out) < count and tries < count * 30:
        tries += 1
        i = rng.randrange(2, len(path) - 3)
        a, b = path[i], path[min(len(path) - 1, i + 3)]
        ang = math.atan2(b[1] - a[1], b[0] - a[0]) + rng.choice((-1, 1)) * rng.uniform(0.35, spread)
        L = length * rng.uniform(0.5, 1.0)
        end = (a[0] + math.cos(ang) * L, a[1] + math.sin(ang) * L)
        br = jagged(rng, a, end, rough, 3)
        if all(allowed(p) for p in br):
            out.append(br)
    return out


def draw_sparks(img, paths, core_widths, glow_color, core_color, glow_width=6.0, glow_radius=5.0, glow_gain=1.0,
                halo_radius=18.0, halo_gain=0.35):
    """Draw spark paths with a wide soft halo, a glow and a hot core (screen blend)."""
    glow = Image.new("RGB", img.size, (0, 0, 0))
    dg = ImageDraw.Draw(glow)
    for pts, wdt in zip(paths, core_widths):
        polyline(dg, pts, glow_color, glow_width * wdt)
    halo = blur(glow, halo_radius)
    halo = halo.point(lambda v: int(min(255, v * halo_gain)))
    glow_b = blur(glow, glow_radius).point(lambda v: int(min(255, v * glow_gain)))
    out = screen(screen(img, halo), glow_b)
    core = Image.new("RGB", img.size, (0, 0, 0))
    dc = ImageDraw.Draw(core)
    for pts, wdt in zip(paths, core_widths):
        polyline(dc, pts, mix(glow_color, core_color, 0.6), wdt * 1.9)
    core = blur(core, 0.7)
    out = screen(out, core)
    hot = Image.new("RGB", img.size, (0, 0, 0))
    dh = ImageDraw.Draw(hot)
    for pts, wdt in zip(paths, core_widths):
        polyline(dh, pts, core_color, max(0.6, wdt * 0.8))
    return screen(out, hot)


# ---------------------------------------------------------------------------
# studio background for the capacitor photos
# ---------------------------------------------------------------------------

def studio(size_final, focus):
    W, H = sc(size_final[0]), sc(size_final[1])
    bg = vgradient((W, H), [(0.0, (247, 247, 249)), (0.55, (234, 235, 238)), (1.0, (210, 212, 217))])
    light = radial_mask((W, H), sc(focus), (W * 0.75, H * 0.6), power=1.0)
    bg.paste(Image.new("RGB", (W, H), (255, 255, 255)), (0, 0), fade(light, 0.8))
    return bg


def wire(draw, pts, width=3.4, base=(150, 152, 158), hi=(236, 238, 242), dark=(84, 86, 92)):
    """Tinned copper lead."""
    polyline(draw, pts, dark, width)
    polyline(draw, pts, base, width * 0.72)
    hp = [(x - width * 0.18, y) for x, y in pts]
    polyline(draw, hp, hi, width * 0.28)


def kinked_lead(draw, x_top, y_top, x_out, y_bottom, kink_y, width=3.4):
    wire(draw, [(x_top, y_top), (x_top, kink_y), ((x_top + x_out) / 2, kink_y + 6),
                (x_out, kink_y + 12), (x_out, y_bottom)], width)


# ---------------------------------------------------------------------------
# film capacitor box
# ---------------------------------------------------------------------------

def film_box(size_final, x0, y0, w, h, dx, dy, body, print_rgb, lines, radius=7, text_w=None, line_gap=1.18,
             gloss=0.16):
    """A box-shaped film capacitor: front, top and right faces, printed front.

    Returns an RGBA layer (canvas size).  lines: list of (text, font_path, max_px).
    """
    W, H = sc(size_final[0]), sc(size_final[1])
    rgb = Image.new("RGB", (W, H), body)
    d = ImageDraw.Draw(rgb)
    front = [(x0, y0), (x0 + w, y0), (x0 + w, y0 + h), (x0, y0 + h)]
    top = [(x0, y0), (x0 + dx, y0 + dy), (x0 + w + dx, y0 + dy), (x0 + w, y0)]
    side = [(x0 + w, y0), (x0 + w + dx, y0 + dy), (x0 + w + dx, y0 + h + dy), (x0 + w, y0 + h)]

    light_c = mix(body, (255, 255, 255), 0.28)
    dark_c = mix(body, (0, 0, 0), 0.45)
    # front face: vertical gradient, light top-left
    fg = vgradient((int(sc(w)) + 2, int(sc(h)) + 2), [(0.0, mix(body, (255, 255, 255), 0.10)),
                                                       (0.6, body), (1.0, mix(body, (0, 0, 0), 0.22))])
    fm = Image.new("L", (W, H), 0)
    ImageDraw.Draw(fm).polygon(sc(front), fill=255)
    rgb.paste(fg, (int(sc(x0)), int(sc(y0))))
    # top face
    tg = vgradient((W, int(sc(-dy)) + 2), [(0.0, mix(light_c, (255, 255, 255), 0.15)), (1.0, light_c)])
    tm = Image.new("L", (W, H), 0)
    ImageDraw.Draw(tm).polygon(sc(top), fill=255)
    tl = Image.new("RGB", (W, H), light_c)
    tl.paste(tg, (0, int(sc(y0 + dy))))
    rgb.paste(tl, (0, 0), tm)
    # side face
    sg = hgradient((int(sc(dx)) + 2, H), [(0.0, mix(body, (0, 0, 0), 0.30)), (1.0, dark_c)])
    sl = Image.new("RGB", (W, H), dark_c)
    sl.paste(sg, (int(sc(x0 + w)), 0))
    smask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(smask).polygon(sc(side), fill=255)
    rgb.paste(sl, (0, 0), smask)

    # soft rounded edges: light along the front-top edge, dark along the right
    edges = Image.new("RGB", (W, H), (0, 0, 0))
    de = ImageDraw.Draw(edges)
    polyline(de, [(x0 + 2, y0 + 1), (x0 + w - 1, y0 + 1)], (120, 120, 120), 3)
    polyline(de, [(x0 + 1, y0 + 2), (x0 + 1, y0 + h - 3)], (60, 60, 60), 2)
    edges = blur(edges, 1.2)
    rgb = screen(rgb, edges)

    # gentle diagonal gloss over the front face
    gl = Image.new("L", (W, H), 0)
    ImageDraw.Draw(gl).polygon(sc([(x0, y0 + h * 0.05), (x0 + w * 0.55, y0), (x0 + w * 0.15, y0 + h),
                                   (x0, y0 + h)]), fill=int(255 * gloss))
    gl = blur(gl, 10)
    gl = ImageChops.multiply(gl, fm)
    rgb.paste(Image.new("RGB", (W, H), (255, 255, 255)), (0, 0), gl)

    # print on the front
    dt = ImageDraw.Draw(rgb)
    tw = text_w if text_w else w * 0.8
    fonts = [fit_font(p, t, tw, px) for t, p, px in lines]
    heights = [f.size / SS for f in fonts]
    total = sum(hh * line_gap for hh in heights)
    y = y0 + h / 2 - total / 2
    for (t, _, _), f, hh in zip(lines, fonts, heights):
        text_center(dt, (x0 + w / 2, y + hh * line_gap / 2), t, f, print_rgb)
        y += hh * line_gap

    outline = [(x0, y0 + h), (x0, y0), (x0 + dx, y0 + dy), (x0 + w + dx, y0 + dy), (x0 + w + dx, y0 + h + dy),
               (x0 + w, y0 + h)]
    mask = rounded_poly_mask((W, H), outline, radius)
    layer = rgb.convert("RGBA")
    layer.putalpha(mask)
    return layer


# ---------------------------------------------------------------------------
# 1. capacitors
# ---------------------------------------------------------------------------

def draw_cap_ceramic():
    size = (182, 358)
    W, H = sc(size[0]), sc(size[1])
    bg = studio(size, (91, 120))
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    cx, cy, r = 91, 112, 74
    blue, blue_dk = (34, 104, 206), (8, 30, 86)
    # leads, then the dip coating running down them
    for s in (-1, 1):
        kinked_lead(d, cx + s * 16, cy + 40, cx + s * 30, size[1] + 4, cy + r + 22, width=3.8)
    for s in (-1, 1):
        x = cx + s * 16
        drip = [(x - 9, cy + r - 12), (x + 9, cy + r - 12), (x + 3.5, cy + r + 16), (x - 3.5, cy + r + 16)]
        dm = rounded_poly_mask((W, H), drip, 2.5)
        g = hgradient((W, H), [(0.0, blue_dk), ((x - 6) / size[0], blue_dk), ((x - 2) / size[0], (70, 140, 230)),
                                ((x + 6) / size[0], (14, 50, 120)), (1.0, blue_dk)])
        layer.paste(g.convert("RGBA"), (0, 0), dm)
    # rim (thickness) seen slightly from the side, then the face
    shade_disc(layer, cx + 3, cy + 5, r, r * 0.985, (22, 70, 150), (5, 18, 60), spec_str=0.2)
    shade_disc(layer, cx, cy, r, r * 0.985, blue, blue_dk)
    dt = ImageDraw.Draw(layer)
    ink = (246, 248, 255, 255)
    text_center(dt, (cx, cy - 20), "40kV", fit_font(LATIN_BOLD, "40kV", 108, 34), ink)
    text_center(dt, (cx, cy + 24), "102", fit_font(LATIN_BOLD, "102", 100, 38), ink)
    drop_shadow(bg, layer, (7, 9), 7, 0.30)
    composite(bg, layer)
    save_jpeg(bg, "cap_ceramic.jpg", size)


def box_leads(draw, xs, y_top, y_bottom):
    for x in xs:
        wire(draw, [(x, y_top), (x, y_bottom)], 3.6)


def draw_cap_cbb81():
    size = (268, 322)
    W, H = sc(size[0]), sc(size[1])
    bg = studio(size, (134, 130))
    x0, y0, w, h, dx, dy = 36, 48, 168, 176, 26, -20
    leads = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    box_leads(ImageDraw.Draw(leads), (x0 + 46 + dx / 2, x0 + w - 46 + dx / 2), y0 + h - 20, size[1] + 4)
    body = film_box(size, x0, y0, w, h, dx, dy, (198, 30, 34), (255, 248, 236),
                    [("CBB81", LATIN_BOLD, 38), ("1600V", LATIN_BOLD, 32), ("473J", LATIN_BOLD, 32)],
                    radius=8, text_w=w * 0.82)
    layer = leads
    layer.alpha_composite(body)
    drop_shadow(bg, layer, (8, 10), 8, 0.30)
    composite(bg, layer)
    save_jpeg(bg, "cap_cbb81.jpg", size)


def draw_cap_cbb22():
    size = (316, 348)
    W, H = sc(size[0]), sc(size[1])
    bg = studio(size, (158, 140))
    x0, y0, w, h, dx, dy = 36, 58, 212, 186, 34, -26
    leads = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    box_leads(ImageDraw.Draw(leads), (x0 + 62 + dx / 2, x0 + w - 62 + dx / 2), y0 + h - 20, size[1] + 4)
    body = film_box(size, x0, y0, w, h, dx, dy, (30, 92, 190), (250, 252, 255),
                    [("CBB22", LATIN_BOLD, 42), ("2kV", LATIN_BOLD, 40), ("1uF", LATIN_BOLD, 40)],
                    radius=9, text_w=w * 0.78)
    layer = leads
    layer.alpha_composite(body)
    drop_shadow(bg, layer, (8, 10), 8, 0.30)
    composite(bg, layer)
    save_jpeg(bg, "cap_cbb22.jpg", size)


def draw_cap_mkph():
    size = (370, 322)
    W, H = sc(size[0]), sc(size[1])
    bg = studio(size, (185, 140))
    black = (38, 39, 43)
    ink = (236, 236, 236)
    side_lines = [("MKPH", LATIN_BOLD, 20), ("0.27uF", LATIN_COND_BOLD, 17), ("800V~", LATIN_COND_BOLD, 17),
                  ("1200V DC", LATIN_COND_BOLD, 16)]
    main_lines = [("MKPH", LATIN_BOLD, 34), ("0.27uF", LATIN_BOLD, 26), ("800V~", LATIN_BOLD, 26),
                  ("1200V DC", LATIN_BOLD, 24)]
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    # two capacitors standing a little further back
    for x0 in (10, 244):
        y0, w, h, dx, dy = 52, 100, 150, 18, -16
        ld = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        box_leads(ImageDraw.Draw(ld), (x0 + 26 + dx / 2, x0 + w - 26 + dx / 2), y0 + h - 16, size[1] + 4)
        layer.alpha_composite(ld)
        b = film_box(size, x0, y0, w, h, dx, dy, black, mix(ink, black, 0.15), side_lines, radius=6,
                     text_w=w * 0.8, gloss=0.10)
        layer.alpha_composite(b)
    # soft shadow of the front one on the two behind
    front = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    x0, y0, w, h, dx, dy = 104, 74, 150, 182, 22, -20
    box_leads(ImageDraw.Draw(front), (x0 + 40 + dx / 2, x0 + w - 40 + dx / 2), y0 + h - 20, size[1] + 4)
    b = film_box(size, x0, y0, w, h, dx, dy, black, ink, main_lines, radius=7, text_w=w * 0.84, gloss=0.12)
    front.alpha_composite(b)
    sh = Image.new("L", (W, H), 0)
    sh.paste(front.split()[3], (int(sc(6)), int(sc(4))))
    sh = ImageChops.multiply(blur(sh, 6), layer.split()[3])
    layer_rgb = layer.convert("RGB")
    layer_rgb.paste(Image.new("RGB", (W, H), (0, 0, 0)), (0, 0), fade(sh, 0.55))
    a = layer.split()[3]
    layer = layer_rgb.convert("RGBA")
    layer.putalpha(a)
    layer.alpha_composite(front)
    drop_shadow(bg, layer, (8, 10), 8, 0.30)
    composite(bg, layer)
    save_jpeg(bg, "cap_mkph.jpg", size)


def draw_cap_joke():
    size = (338, 514)
    W, H = sc(size[0]), sc(size[1])
    bg = studio(size, (169, 200))
    layer = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    cx, cy, r = 169, 188, 148
    orange, orange_dk = (255, 138, 22), (150, 52, 0)
    for s in (-1, 1):
        kinked_lead(d, cx + s * 34, cy + 60, cx + s * 58, size[1] + 4, cy + r + 34, width=5.0)
    for s in (-1, 1):
        x = cx + s * 34
        drip = [(x - 16, cy + r - 20), (x + 16, cy + r - 20), (x + 5.5, cy + r + 26), (x - 5.5, cy + r + 26)]
        dm = rounded_poly_mask((W, H), drip, 4)
        g = hgradient((W, H), [(0.0, orange_dk), ((x - 10) / size[0], orange_dk),
                                ((x - 3) / size[0], (255, 180, 90)), ((x + 10) / size[0], (180, 70, 0)),
                                (1.0, orange_dk)])
        layer.paste(g.convert("RGBA"), (0, 0), dm)
    shade_disc(layer, cx + 4, cy + 6, r, r * 0.985, (200, 90, 6), (110, 36, 0), spec_str=0.15)
    shade_disc(layer, cx, cy, r, r * 0.985, orange, orange_dk, roll=8)

    dt = ImageDraw.Draw(layer)
    ink = (92, 30, 6, 255)
    # brand with a little lightning bolt on each side
    text_center(dt, (cx, cy - 98), "噼啪牌", cjk(40), ink)
    for s in (-1, 1):
        bx, by = cx + s * 88, cy - 96
        bolt = [(bx + 3, by - 16), (bx - 7, by + 2), (bx - 1, by + 2), (bx - 4, by + 16), (bx + 7, by - 3),
                (bx + 1, by - 3), (bx + 5, by - 16)]
        dt.polygon(sc(bolt), fill=(255, 232, 60, 255), outline=ink)
        polyline(dt, bolt + [bolt[0]], ink, 1.6)
    # eyes
    for s in (-1, 1):
        ex, ey = cx + s * 44, cy - 34
        dt.ellipse(sc((ex - 22, ey - 27, ex + 22, ey + 27)), fill=(60, 20, 4, 255))
        dt.ellipse(sc((ex - 19, ey - 24, ex + 19, ey + 24)), fill=(255, 255, 255, 255))
        px, py = ex + 5, ey + 3
        dt.ellipse(sc((px - 12, py - 14, px + 12, py + 14)), fill=(40, 22, 14, 255))
        dt.ellipse(sc((px - 8, py - 10, px - 1, py - 3)), fill=(255, 255, 255, 255))
        dt.ellipse(sc((px + 3, py + 4, px + 6, py + 7)), fill=(255, 255, 255, 255))
        # eyebrows
        arc_pts = [(ex - 18 + 36 * t, ey - 40 - 7 * math.sin(math.pi * t)) for t in [i / 12 for i in range(13)]]
        polyline(dt, arc_pts, (60, 20, 4, 255), 5)
    # rosy cheeks
    cheeks = Image.new("L", (W, H), 0)
    dc = ImageDraw.Draw(cheeks)
    for s in (-1, 1):
        dc.ellipse(sc((cx + s * 86 - 18, cy + 4, cx + s * 86 + 18, cy + 22)), fill=150)
    cheeks = ImageChops.multiply(blur(cheeks, 4), layer.split()[3])
    layer.paste(Image.new("RGBA", (W, H), (255, 80, 90, 255)), (0, 0), cheeks)
    dt = ImageDraw.Draw(layer)
    # big open smile
    mouth = [(cx - 52 + 104 * t, cy + 8 + 40 * math.sin(math.pi * t)) for t in [i / 30 for i in range(31)]]
    dt.polygon(sc(mouth), fill=(120, 20, 20, 255))
    tongue = [(cx - 20 + 40 * t, cy + 42 - 12 * math.sin(math.pi * t) + 6 * math.sin(math.pi * t) ** 8)
              for t in [i / 20 for i in range(21)]]
    tmask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(tmask).polygon(sc(tongue + [(cx + 22, cy + 50), (cx - 22, cy + 50)]), fill=255)
    mmask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mmask).polygon(sc(mouth), fill=255)
    layer.paste(Image.new("RGBA", (W, H), (240, 96, 110, 255)), (0, 0), ImageChops.multiply(tmask, mmask))
    dt = ImageDraw.Draw(layer)
    polyline(dt, mouth + [mouth[0]], (60, 20, 4, 255), 4.5)
    # rating
    text_center(dt, (cx, cy + 76), "400kV", fit_font(LATIN_BOLD, "400kV", 190, 38), ink)
    text_center(dt, (cx, cy + 112), "33000pF", fit_font(LATIN_BOLD, "33000pF", 160, 28), ink)

    drop_shadow(bg, layer, (9, 11), 9, 0.30)
    composite(bg, layer)
    # cartoon sparkles around the big fellow
    dsp = ImageDraw.Draw(bg)
    for (x, y, s) in ((34, 52, 12), (304, 80, 9), (312, 300, 12), (26, 330, 8)):
        star = []
        for i in range(8):
            a = i * math.pi / 4 - math.pi / 2
            rr = s if i % 2 == 0 else s * 0.3
            star.append((x + rr * math.cos(a), y + rr * math.sin(a)))
        dsp.polygon(sc(star), fill=(255, 190, 40))
    save_jpeg(bg, "cap_joke.jpg", size)


# ---------------------------------------------------------------------------
# 2. the Tesla coil (parameter sheet and icon)
# ---------------------------------------------------------------------------

GOLD_DARK = (92, 58, 10)
GOLD = (214, 164, 52)
GOLD_HI = (255, 240, 170)


def spiral_runs(cx, cy, r_in, r_out, turns, k, phase=0.0, steps_per_turn=220):
    """Points of a flat spiral in perspective, split into back and front runs."""
    n = int(turns * steps_per_turn)
    pts = []
    for i in range(n + 1):
        t = i / n
        a = phase + t * turns * 2 * math.pi
        r = r_in + (r_out - r_in) * t
        pts.append((cx + r * math.cos(a), cy + k * r * math.sin(a), a, r))
    runs = []
    cur, front = [pts[0]], math.sin(pts[0][2]) > 0
    for p in pts[1:]:
        f = math.sin(p[2]) > 0
        if f != front:
            cur.append(p)
            runs.append((front, cur))
            cur, front = [p], f
        else:
            cur.append(p)
    runs.append((front, cur))
    return runs


def draw_tube_run(draw, run, tube):
    """Copper-gold tube: dark edge, shaded body, bright top highlight."""
    def col(a, base_c, amt):
        # brighter where the tube faces the light (front-left)
        f = 0.5 + 0.5 * math.cos(a - 2.3)
        return mix(mix(base_c, (0, 0, 0), 0.45), base_c, 0.35 + 0.65 * f) if amt else base_c

    for widthf, which in ((1.0, 0), (0.72, 1), (0.26, 2)):
        w = tube * widthf
        rr = w * SS / 2
        for (x0, y0, a0, _), (x1, y1, a1, _) in zip(run, run[1:]):
            if which == 0:
                c = GOLD_DARK
                off = 0
            elif which == 1:
                c = col(a0, GOLD, True)
                off = -tube * 0.08
            else:
                f = 0.5 + 0.5 * math.cos(a0 - 2.3)
                c = mix(mix(GOLD, GOLD_HI, 0.35), GOLD_HI, f)
                off = -tube * 0.24
            p0, p1 = sc((x0, y0 + off)), sc((x1, y1 + off))
            draw.line([p0, p1], fill=c, width=int(w * SS))
            draw.ellipse((p1[0] - rr, p1[1] - rr, p1[0] + rr, p1[1] + rr), fill=c)


def draw_coil(img, g):
    """Draw the whole coil on an RGB canvas. g holds the geometry (final px)."""
    cx = g["cx"]
    scy, sr = g["sphere_cy"], g["sphere_r"]
    rr, top, bot = g["sec_r"], g["sec_top"], g["spiral_cy"]
    k = g["k"]
    d = ImageDraw.Draw(img)
    runs = spiral_runs(cx, bot, g["r_in"], g["r_out"], g["turns"], k, g.get("phase", 0.0))
    # support bars under the spiral
    def strut(a):
        r0, r1 = g["r_in"] * 0.8, g["r_out"] * 1.06
        p0 = (cx + r0 * math.cos(a), bot + k * r0 * math.sin(a) + g["tube"] * 0.6)
        p1 = (cx + r1 * math.cos(a), bot + k * r1 * math.sin(a) + g["tube"] * 0.6)
        polyline(d, [p0, p1], (24, 24, 28), g["tube"] * 1.5)
        polyline(d, [(p0[0], p0[1] - g["tube"] * 0.35), (p1[0], p1[1] - g["tube"] * 0.35)], (58, 58, 66),
                 g["tube"] * 0.45)
    struts = g.get("struts", (math.radians(-35), math.radians(-145), math.radians(35), math.radians(145)))
    for a in struts:
        if math.sin(a) < 0:
            strut(a)
    # back half of the spiral: outer turns first (they are further away)
    for front, run in reversed(runs):
        if not front:
            draw_tube_run(d, run, g["tube"])
    # base disc under the secondary
    bw = rr * 1.35
    d.ellipse(sc((cx - bw, bot - bw * k - 2, cx + bw, bot + bw * k + 3)), fill=(30, 30, 34))
    d.ellipse(sc((cx - bw, bot - bw * k - 4, cx + bw, bot + bw * k + 1)), fill=(62, 62, 70))
    # plain former at the bottom (unwound band); the winding drawn next covers its top
    band_top = bot - g.get("bottom_band", 8)
    band = hgradient((int(sc(2 * rr)) + 2, int(sc(bot - band_top + rr * k)) + 2),
                     [(0.0, (70, 64, 56)), (0.3, (214, 206, 190)), (0.55, (176, 168, 152)), (1.0, (60, 56, 50))])
    bm = Image.new("L", img.size, 0)
    dbm = ImageDraw.Draw(bm)
    dbm.rectangle(sc((cx - rr, band_top, cx + rr, bot)), fill=255)
    dbm.ellipse(sc((cx - rr, bot - rr * k, cx + rr, bot + rr * k)), fill=255)
    full = Image.new("RGB", img.size, (0, 0, 0))
    full.paste(band, (int(sc(cx - rr)), int(sc(band_top))))
    img.paste(full, (0, 0), bm)
    # secondary winding
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    shade_winding(layer, cx, top, band_top, rr, k, g["pitch"], shadow_to=g.get("shadow_to"),
                  dark_top=g.get("dark_top", 1.0))
    img.paste(layer, (0, 0), layer)
    d = ImageDraw.Draw(img)
    cap_h = g.get("cap_h", 6)
    ct = top - cap_h
    cap = hgradient((int(sc(2 * rr)) + 2, int(sc(cap_h + 2 * rr * k)) + 2),
                    [(0.0, (20, 20, 24)), (0.32, (84, 84, 92)), (0.6, (48, 48, 54)), (1.0, (14, 14, 16))])
    cm = Image.new("L", img.size, 0)
    dcm = ImageDraw.Draw(cm)
    dcm.rectangle(sc((cx - rr, ct, cx + rr, top)), fill=255)
    dcm.ellipse(sc((cx - rr, top - rr * k, cx + rr, top + rr * k)), fill=255)
    dcm.ellipse(sc((cx - rr, ct - rr * k, cx + rr, ct + rr * k)), fill=255)
    full = Image.new("RGB", img.size, (0, 0, 0))
    full.paste(cap, (int(sc(cx - rr)), int(sc(ct - rr * k))))
    img.paste(full, (0, 0), cm)
    d.ellipse(sc((cx - rr, ct - rr * k, cx + rr, ct + rr * k)), fill=(56, 56, 62))
    # short rod to the top load
    d.rectangle(sc((cx - rr * 0.18, scy, cx + rr * 0.18, ct)), fill=(90, 90, 98))
    # front struts and the front half of the spiral: inner turns first
    for a in struts:
        if math.sin(a) >= 0:
            strut(a)
    for front, run in runs:
        if front:
            draw_tube_run(d, run, g["tube"])
    # glossy top load
    layer = Image.new("RGBA", img.size, (0, 0, 0, 0))
    shade_sphere(layer, cx, scy, sr, g.get("sky", (34, 34, 42)), g.get("floor", (136, 136, 146)),
                 base=g.get("sphere_base", (150, 152, 164)), fill=g.get("sphere_fill", 0.25))
    img.paste(layer, (0, 0), layer)
    return img


# The parameter sheet draws this picture at natural size from its top-left
# corner, but its client area is only 342 x 297, and fields, boxed labels and
# buttons cover most of that.  What stays in view is the strip on the right
# (x 297..342), the strip between the fields and the boxed labels
# (x 121..144, y 0..144), the band under the boxed labels (y 113..144), the
# thin band above the buttons and the margins around the buttons.  So the coil
# stands in the right strip with its ball near the top, the sparks run out
# through the other gaps, and the primary lies low, where only the whole
# picture shows it.
# Orange labels drawn straight onto the picture (x, y, w, h): no spark and no
# bright glow may come near them, or the text gets hard to read.
SHEET_TEXT = ((8, 0, 25, 17), (8, 32, 25, 17), (8, 64, 25, 17), (8, 96, 25, 17), (8, 128, 145, 17),
              (8, 144, 49, 25), (160, 144, 49, 25))


def sheet_geometry():
    # The ball is as wide as the right strip allows; a lighter sky in it keeps
    # its top apart from the dark background.
    return dict(cx=319, sphere_cy=44, sphere_r=22, sec_r=18, sec_top=78, spiral_cy=428, r_in=30, r_out=172,
                turns=7, k=0.25, tube=6.5, pitch=3.0, shadow_to=0.12, dark_top=0.72, bottom_band=9, cap_h=7,
                phase=0.4, sky=(58, 60, 78), floor=(196, 196, 206), sphere_fill=0.3)


def sheet_sparks(rng):
    """Spark paths for the sheet picture: from the ball out through the gaps
    between the window's controls and down to the spiral."""
    g = sheet_geometry()
    cx, rr = g["cx"], g["sec_r"]
    coil_top = g["sphere_cy"] + g["sphere_r"]

    def near_text(p, margin):
        x, y = p
        return any(bx - margin < x < bx + bw + margin and by - margin < y < by + bh + margin
                   for bx, by, bw, bh in SHEET_TEXT)

    def allowed(p):
        x, y = p
        if near_text(p, 14):
            return False
        if cx - rr - 5 < x < cx + rr + 5 and y > coil_top:   # never across the secondary
            return False
        return 0 < x < 504 and 0 < y < 478

    # (waypoints, width, roughness): each waypoint sits in a gap of the sheet,
    # so the parts in view line up into one spark across the controls.
    main = [
        # over the top edge of the boxed labels, then down between them and the fields
        ([(302, 32), (288, 12), (262, 7), (226, 9), (190, 6), (150, 10), (134, 22), (131, 52), (134, 78),
          (130, 98)], 1.5, 0.22),
        # out from under the boxed labels, across the band, behind the field and
        # the buttons, past the right end of the last one and down to the spiral
        ([(298, 50), (284, 72), (276, 98), (266, 120), (252, 136), (246, 158), (244, 178), (247, 212),
          (256, 246), (264, 272), (266, 296), (260, 340), (254, 392), (252, 444)], 1.9, 0.2),
        # off to the right and down to the far end of the spiral
        ([(340, 38), (362, 30), (396, 44), (420, 84), (446, 150), (458, 230), (474, 310), (480, 372),
          (486, 424)], 1.7, 0.26),
        # up from the top of the ball
        ([(326, 22), (334, 8), (358, 2), (392, 12), (430, 4)], 1.0, 0.3),
    ]
    # a branch of the long spark that leaves the buttons on the left and
    # strikes the outer turn of the spiral
    fork = ([(246, 196), (150, 214), (80, 226), (22, 236), (14, 262), (34, 292), (70, 340), (112, 392),
             (150, 434)], 1.3, 0.2)
    paths, widths = [], []
    for wps, w, rough in main + [fork]:
        for _ in range(200):
            pth = spark_through(rng, wps, rough=rough, depth=4)
            if all(allowed(p) for p in pth[2:]):
                break
        else:
            raise RuntimeError("no spark path through %r" % (wps[:2],))
        paths.append(pth)
        widths.append(w)
        for br in branches(rng, pth, 6, 40, allowed, spread=1.0, rough=0.4):
            paths.append(br)
            widths.append(w * 0.45)
            for br2 in branches(rng, br, 2, 18, allowed, spread=1.1, rough=0.4):
                paths.append(br2)
                widths.append(w * 0.25)
    return paths, widths


def draw_sheet_coil():
    size = (504, 504)
    W, H = sc(size[0]), sc(size[1])
    rng = random.Random(20240612)
    g = sheet_geometry()
    img = vgradient((W, H), [(0.0, (10, 10, 14)), (1.0, (16, 16, 20))])
    # grey light around the coil; it fades out well before the orange labels
    lit = radial_mask((W, H), sc((g["cx"] + 6, 300)), sc((230, 330)), power=1.0)
    img.paste(Image.new("RGB", (W, H), (96, 96, 104)), (0, 0), lit)
    floor = radial_mask((W, H), sc((g["cx"], g["spiral_cy"] + 6)), sc((230, 64)), power=1.0)
    img.paste(Image.new("RGB", (W, H), (120, 118, 122)), (0, 0), fade(floor, 0.5))
    draw_coil(img, g)
    paths, widths = sheet_sparks(rng)
    img = draw_sparks(img, paths, widths, (222, 88, 246), (255, 236, 252), glow_width=4.0, glow_radius=3.5,
                      glow_gain=1.0, halo_radius=14, halo_gain=0.45)
    save_jpeg(img, "sheet_coil.jpg", size)


def draw_coil_icon():
    size = (248, 248)
    W, H = sc(size[0]), sc(size[1])
    rng = random.Random(7)
    img = vgradient((W, H), [(0.0, (44, 48, 78)), (1.0, (12, 13, 24))])
    lit = radial_mask((W, H), sc((124, 120)), sc((120, 130)), power=1.0)
    img.paste(Image.new("RGB", (W, H), (80, 78, 110)), (0, 0), fade(lit, 0.7))
    g = dict(cx=124, sphere_cy=58, sphere_r=34, sec_r=19, sec_top=96, spiral_cy=194, r_in=30, r_out=104,
             turns=3.5, k=0.3, tube=10, pitch=5.0, bottom_band=6, cap_h=5, phase=0.2,
             sky=(70, 74, 104), floor=(190, 190, 204), sphere_fill=0.45,
             struts=(math.radians(-90), math.radians(30), math.radians(150)))
    draw_coil(img, g)

    def allowed(p):
        return 8 < p[0] < 240 and 8 < p[1] < 240 and not (100 < p[0] < 148 and p[1] > 80)
    paths, widths = [], []
    for wps, w in (([(92, 66), (66, 84), (44, 124), (30, 176)], 3.4),
                   ([(157, 60), (186, 74), (206, 116), (222, 168)], 3.4)):
        pth = spark_through(rng, wps, rough=0.28, depth=3)
        paths.append(pth)
        widths.append(w)
        for br in branches(rng, pth, 2, 30, allowed, spread=0.8):
            paths.append(br)
            widths.append(w * 0.5)
    img = draw_sparks(img, paths, widths, (214, 96, 255), (255, 240, 255), glow_width=3.2, glow_radius=3.0,
                      glow_gain=1.0, halo_radius=10, halo_gain=0.5)
    # rounded-square tile with a thin light border
    mask = Image.new("L", (W, H), 0)
    ImageDraw.Draw(mask).rounded_rectangle(sc((4, 4, 244, 244)), radius=sc(46), fill=255)
    border = Image.new("L", (W, H), 0)
    ImageDraw.Draw(border).rounded_rectangle(sc((4, 4, 244, 244)), radius=sc(46), outline=255, width=int(sc(3)))
    img.paste(Image.new("RGB", (W, H), (120, 126, 170)), (0, 0), fade(border, 0.6))
    full = img.convert("RGBA")
    full.putalpha(mask)
    icon = full.resize(size, Image.LANCZOS)
    icon.save(os.path.join(OUT, "coil_icon.png"), "PNG", optimize=True)
    print("wrote coil_icon.png", icon.size)
    # The same tile for the large icons (512 px, as an installed web app and
    # a high-density desktop want), from the drawing before it was reduced.
    large = full.resize((512, 512), Image.LANCZOS)
    large.save(os.path.join(OUT, "coil_icon_512.png"), "PNG", optimize=True)
    print("wrote coil_icon_512.png", large.size)


# ---------------------------------------------------------------------------
# 3. introduction window
# ---------------------------------------------------------------------------

def stars(draw, rng, n, box, color=(210, 220, 255)):
    x0, y0, x1, y1 = box
    for _ in range(n):
        x, y = rng.uniform(x0, x1), rng.uniform(y0, y1)
        r = rng.choice((0.45, 0.55, 0.7, 0.9))
        b = rng.uniform(0.4, 1.0)
        draw.ellipse(sc((x - r, y - r, x + r, y + r)), fill=mix((30, 36, 60), color, b))


def draw_intro_left():
    size = (110, 110)
    W, H = sc(size[0]), sc(size[1])
    rng = random.Random(1110)
    img = vgradient((W, H), [(0.0, (12, 16, 30)), (0.7, (34, 44, 66)), (1.0, (46, 56, 78))])
    d = ImageDraw.Draw(img)
    stars(d, rng, 22, (2, 2, 108, 70))
    # moon
    moon = Image.new("RGB", (W, H), (0, 0, 0))
    ImageDraw.Draw(moon).ellipse(sc((84, 10, 98, 24)), fill=(120, 130, 160))
    img = screen(img, blur(moon, 5))
    d = ImageDraw.Draw(img)
    d.ellipse(sc((84, 10, 98, 24)), fill=(214, 220, 236))
    d.ellipse(sc((88, 8, 102, 22)), fill=mix((12, 16, 30), (34, 44, 66), 0.25))
    # ground
    hill = [(0, 92)] + [(x, 92 - 3 * math.sin(x / 110 * math.pi) + 1.5 * math.sin(x / 9.0)) for x in range(0, 111, 2)] + \
           [(110, 110), (0, 110)]
    d.polygon(sc(hill), fill=(10, 12, 20))
    # the coil, lit only by its own spark from the right
    cx = 36
    body = (14, 16, 26)
    d.polygon(sc([(cx - 22, 92), (cx + 22, 92), (cx + 17, 86), (cx - 17, 86)]), fill=body)   # primary / base
    d.rectangle(sc((cx - 5, 48, cx + 5, 88)), fill=(20, 20, 30))                             # secondary
    copper = Image.new("RGB", (W, H), (0, 0, 0))
    dcp = ImageDraw.Draw(copper)
    for y in range(50, 87, 2):
        dcp.line(sc((cx - 5, y, cx + 5, y)), fill=(70, 34, 20), width=int(sc(1.0)))
    img = screen(img, copper)
    d = ImageDraw.Draw(img)
    d.ellipse(sc((cx - 21, 35, cx + 21, 51)), fill=body)                                   # toroid
    d.ellipse(sc((cx - 9, 40.5, cx + 9, 45.5)), fill=(8, 10, 16))
    # spark
    paths, widths = [], []
    allowed = lambda p: 0 < p[0] < 110 and 0 < p[1] < 100
    main = spark_through(rng, [(cx + 19, 42), (70, 48), (84, 70), (96, 94)], rough=0.34, depth=3)
    paths.append(main)
    widths.append(1.5)
    up = spark_through(rng, [(cx + 17, 39), (62, 30), (78, 28), (88, 36)], rough=0.34, depth=3)
    paths.append(up)
    widths.append(1.0)
    for br in branches(rng, main, 3, 16, allowed):
        paths.append(br)
        widths.append(0.6)
    img = draw_sparks(img, paths, widths, (190, 110, 255), (250, 244, 255), glow_width=3.2, glow_radius=1.6,
                      halo_radius=9, halo_gain=0.8)
    # rim light on the coil from the spark
    rim = Image.new("RGB", (W, H), (0, 0, 0))
    dr = ImageDraw.Draw(rim)
    dr.arc(sc((cx - 21, 35, cx + 21, 51)), 250, 110, fill=(170, 130, 240), width=int(sc(1.4)))
    dr.line(sc((cx + 4.6, 52, cx + 4.6, 86)), fill=(130, 90, 200), width=int(sc(1.2)))
    dr.line(sc((cx + 17, 86.5, cx + 22, 91.5)), fill=(120, 90, 190), width=int(sc(1.0)))
    img = screen(img, blur(rim, 0.4))
    save_jpeg(img, "intro_left.jpg", size)


def draw_intro_right():
    size = (110, 110)
    W, H = sc(size[0]), sc(size[1])
    rng = random.Random(2220)
    sky = vgradient((W, H), [(0.0, (88, 58, 104)), (0.32, (196, 104, 92)), (0.56, (252, 170, 84)),
                             (0.62, (255, 206, 120)), (1.0, (255, 206, 120))])
    img = sky
    sun = Image.new("RGB", (W, H), (0, 0, 0))
    ImageDraw.Draw(sun).ellipse(sc((10, 52, 34, 76)), fill=(255, 150, 60))
    img = screen(img, blur(sun, 10))
    d = ImageDraw.Draw(img)
    d.ellipse(sc((15, 56, 29, 70)), fill=(255, 236, 170))
    # distant hills
    hills = [(x, 62 - 3 * math.sin(x / 17.0 + 1) - 2 * math.sin(x / 7.0)) for x in range(0, 111, 2)]
    d.polygon(sc([(0, 80)] + hills + [(110, 80)]), fill=(120, 70, 80))
    # porch railing
    rail = (70, 38, 26)
    d.rectangle(sc((0, 58, 110, 61)), fill=rail)
    for x in range(4, 110, 7):
        d.rectangle(sc((x, 60, x + 2.2, 76)), fill=rail)
    d.rectangle(sc((0, 74, 110, 77)), fill=rail)
    # roof beam and a post
    d.rectangle(sc((0, 0, 110, 7)), fill=(52, 28, 22))
    d.rectangle(sc((0, 7, 110, 9)), fill=(96, 52, 36))
    d.rectangle(sc((101, 0, 110, 80)), fill=(78, 42, 28))
    d.rectangle(sc((101, 0, 103, 80)), fill=(128, 72, 44))
    # floor boards in perspective
    floor = vgradient((W, int(sc(34))), [(0.0, (112, 62, 36)), (1.0, (168, 102, 56))])
    img.paste(floor, (0, int(sc(76))))
    d = ImageDraw.Draw(img)
    vx, vy = 55, 30
    for i in range(-12, 14):
        xb = 55 + i * 11
        t = (76 - vy) / (110 - vy)
        xt = vx + (xb - vx) * t
        d.line(sc((xt, 76, xb, 110)), fill=(86, 46, 28), width=int(sc(0.8)))
    # warm light pool on the floor from the coil
    pool = Image.new("RGB", (W, H), (0, 0, 0))
    ImageDraw.Draw(pool).ellipse(sc((58, 84, 108, 100)), fill=(120, 70, 120))
    img = screen(img, blur(pool, 5))
    d = ImageDraw.Draw(img)

    # rocking chair, side view facing right
    wood = (138, 78, 40)
    wood_dk = (78, 40, 22)
    wood_hi = (226, 150, 84)

    def beam(pts, w, c=wood):
        polyline(d, pts, wood_dk, w + 1.0)
        polyline(d, pts, c, w)

    rocker = [(8 + 52 * t, 92 + 5 * math.sin(math.pi * t) - 3 * (1 - t) ** 3) for t in [i / 20 for i in range(21)]]
    # far side parts (darker)
    far = (98, 54, 30)
    beam([(x + 5, y - 2) for x, y in rocker], 2.4, far)
    beam([(25, 93), (20, 30)], 2.4, far)
    beam([(51, 93), (51, 70)], 2.4, far)
    # back spindles between the two back posts
    for j in range(5):
        t = (j + 0.5) / 5
        beam([(15 + 6 * t + 1.0, 36 - 2 * t + 2), (19 + 6 * t + 1.5, 70 - 2 * t)], 1.3, mix(far, wood, 0.5))
    beam([(15, 34), (24, 31)], 2.8, wood)          # top rail
    # seat
    d.polygon(sc([(20, 70), (27, 67), (58, 67), (52, 72)]), fill=(170, 104, 56))
    beam([(20, 72), (52, 72)], 2.8)
    # near side
    beam(rocker, 2.6)
    beam([(21, 95), (15, 33)], 2.6)                 # back leg + back post
    beam([(47, 95), (46, 72)], 2.6)                 # front leg
    beam([(16, 52), (50, 56)], 2.2)                 # arm rest
    beam([(46, 72), (48, 56)], 1.8)                 # arm support
    # sunset rim light on the chair's left edges
    rim = Image.new("RGB", (W, H), (0, 0, 0))
    dr = ImageDraw.Draw(rim)
    for pts in ([(14.2, 33), (20.2, 95)], [(16, 51), (50, 55)]):
        polyline(dr, pts, (150, 90, 40), 0.7)
    img = screen(img, rim)
    d = ImageDraw.Draw(img)

    # small table with a glowing coil
    d.rectangle(sc((74, 72, 76.5, 97)), fill=(70, 36, 22))
    d.rectangle(sc((96, 72, 98.5, 97)), fill=(70, 36, 22))
    d.rectangle(sc((84, 72, 86, 94)), fill=(52, 26, 16))
    d.ellipse(sc((70, 67, 102, 74)), fill=(84, 44, 26))
    d.ellipse(sc((70, 66, 102, 72)), fill=(150, 88, 48))
    tcx = 86
    glow = Image.new("RGB", (W, H), (0, 0, 0))
    ImageDraw.Draw(glow).ellipse(sc((tcx - 14, 30, tcx + 14, 60)), fill=(170, 110, 220))
    img = screen(img, blur(glow, 7))
    d = ImageDraw.Draw(img)
    d.rectangle(sc((tcx - 6, 65, tcx + 6, 69)), fill=(40, 26, 22))
    d.rectangle(sc((tcx - 3, 48, tcx + 3, 66)), fill=(196, 104, 50))
    d.rectangle(sc((tcx - 3, 48, tcx - 1.5, 66)), fill=(240, 170, 110))
    d.ellipse(sc((tcx - 5, 40, tcx + 5, 50)), fill=(206, 210, 222))
    d.ellipse(sc((tcx - 3, 42, tcx - 0.5, 44.5)), fill=(255, 255, 255))
    paths = [spark_through(rng, [(tcx + 4, 42), (tcx + 10, 34), (tcx + 14, 27)], rough=0.4, depth=3),
             spark_through(rng, [(tcx - 4, 42), (tcx - 9, 35), (tcx - 12, 30)], rough=0.4, depth=3)]
    img = draw_sparks(img, paths, [0.9, 0.7], (200, 120, 255), (255, 245, 255), glow_width=3.0, glow_radius=1.4,
                      halo_radius=5, halo_gain=0.6)
    save_jpeg(img, "intro_right.jpg", size)


# ---------------------------------------------------------------------------
# entry point
# ---------------------------------------------------------------------------

def main():
    os.makedirs(OUT, exist_ok=True)
    draw_cap_ceramic()
    draw_cap_cbb81()
    draw_cap_cbb22()
    draw_cap_mkph()
    draw_cap_joke()
    draw_sheet_coil()
    draw_coil_icon()
    draw_intro_left()
    draw_intro_right()


if __name__ == "__main__":
    main()
