"""Shared helpers of the asset pipeline: paths, drawing, SVG rendering, text tables."""

import json
import math
import os
import subprocess
import tempfile

import cairo

ASSETS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
DATA = os.path.join(ASSETS, "data")
ART = os.path.join(ASSETS, "art")
VOICE = os.path.join(ASSETS, "voice")
SOUND = os.path.join(ASSETS, "sound")

FONT = "Andika"
NOTO_VERSION = "1.2.9"

# Display sizes of the shape and object pictures, by the size name used in their paths.
SIZES = {"66": 256, "100": 384}
SMALL = 128


def load_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def catalogue():
    return load_json(os.path.join(DATA, "Shapes.json"))


def read_table(path):
    """Rows of a tab-separated table; '#' starts a comment line, the first other line names the columns."""
    rows = []
    header = None
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.lstrip().startswith("#"):
                continue
            cells = [c.strip() for c in line.split("\t")]
            if header is None:
                header = cells
                continue
            cells += [""] * (len(header) - len(cells))
            rows.append(dict(zip(header, cells)))
    return rows


def ensure_dir(path):
    os.makedirs(os.path.dirname(path), exist_ok=True)


def write_atomic(path, data):
    ensure_dir(path)
    fd, tmp = tempfile.mkstemp(dir=os.path.dirname(path), prefix=".tmp-")
    with os.fdopen(fd, "wb") as f:
        f.write(data)
    os.replace(tmp, path)


def save_png(surface, path):
    ensure_dir(path)
    tmp = path + ".tmp.png"
    surface.write_to_png(tmp)
    os.replace(tmp, path)


def surface(w, h):
    s = cairo.ImageSurface(cairo.FORMAT_ARGB32, int(w), int(h))
    return s, cairo.Context(s)


def hexrgb(h, a=1.0):
    h = h.lstrip("#")
    return (int(h[0:2], 16) / 255.0, int(h[2:4], 16) / 255.0, int(h[4:6], 16) / 255.0, a)


def mix(c1, c2, t):
    return tuple(c1[i] * (1 - t) + c2[i] * t for i in range(4))


def lighter(c, t=0.35):
    return mix(c, (1, 1, 1, c[3]), t)


def darker(c, t=0.35):
    return mix(c, (0, 0, 0, c[3]), t)


def rgba(ctx, c):
    ctx.set_source_rgba(*c)


def rounded_rect(ctx, x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    ctx.new_sub_path()
    ctx.arc(x + w - r, y + r, r, -math.pi / 2, 0)
    ctx.arc(x + w - r, y + h - r, r, 0, math.pi / 2)
    ctx.arc(x + r, y + h - r, r, math.pi / 2, math.pi)
    ctx.arc(x + r, y + r, r, math.pi, 3 * math.pi / 2)
    ctx.close_path()


def vgrad(y0, y1, stops):
    g = cairo.LinearGradient(0, y0, 0, y1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *c)
    return g


def rgrad(cx, cy, r0, r1, stops, fx=None, fy=None):
    g = cairo.RadialGradient(cx if fx is None else fx, cy if fy is None else fy, r0, cx, cy, r1)
    for t, c in stops:
        g.add_color_stop_rgba(t, *c)
    return g


def glossy_fill(ctx, path_fn, color, outline=True, line=None, shine=True):
    """Fills a closed path with a soft top-lit gradient, a darker outline and a white shine on top."""
    x0, y0, x1, y1 = _path_extents(ctx, path_fn)
    h = max(1.0, y1 - y0)
    path_fn(ctx)
    ctx.set_source(vgrad(y0, y1, [(0, lighter(color, 0.25)), (0.55, color), (1, darker(color, 0.18))]))
    ctx.fill_preserve()
    if outline:
        lw = line if line is not None else max(2.0, h * 0.035)
        ctx.set_line_width(lw)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        rgba(ctx, darker(color, 0.4))
        ctx.stroke()
    else:
        ctx.new_path()
    if shine:
        ctx.save()
        path_fn(ctx)
        ctx.clip()
        ctx.new_path()
        cx, cy = x0 + (x1 - x0) * 0.36, y0 + h * 0.22
        ctx.translate(cx, cy)
        ctx.scale(max(1.0, (x1 - x0) * 0.30), max(1.0, h * 0.12))
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.set_source(rgrad(0, 0, 0, 1, [(0, (1, 1, 1, 0.55)), (1, (1, 1, 1, 0))]))
        ctx.fill()
        ctx.restore()


def _path_extents(ctx, path_fn):
    ctx.save()
    ctx.new_path()
    path_fn(ctx)
    e = ctx.fill_extents()
    ctx.new_path()
    ctx.restore()
    return e


def soft_shadow(ctx, path_fn, color=(0, 0, 0, 0.25), spread=12, steps=8):
    """A blurred-looking shadow: the path stroked ever thinner with faint paint, then filled."""
    for i in range(steps, 0, -1):
        path_fn(ctx)
        ctx.set_line_width(spread * 2 * i / steps)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgba(color[0], color[1], color[2], color[3] / steps * 0.9)
        ctx.stroke()
    path_fn(ctx)
    ctx.set_source_rgba(*color)
    ctx.fill()


def text(ctx, s, x, y, size, color=(1, 1, 1, 1), outline=None, outline_width=0, bold=True, anchor="center", font=FONT):
    """Draws a line of text centred (or left-aligned) on x with its baseline-middle near y."""
    ctx.save()
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    xb, yb, w, h, xa, ya = ctx.text_extents(s)
    if anchor == "center":
        tx = x - w / 2 - xb
    elif anchor == "left":
        tx = x - xb
    else:
        tx = x - w - xb
    ty = y - h / 2 - yb
    ctx.move_to(tx, ty)
    ctx.text_path(s)
    if outline:
        ctx.set_line_width(outline_width)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        rgba(ctx, outline)
        ctx.stroke_preserve()
    rgba(ctx, color)
    ctx.fill()
    ctx.restore()
    return w, h


def text_size(s, size, bold=True, font=FONT):
    s0, ctx = surface(4, 4)
    ctx.select_font_face(font, cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_BOLD if bold else cairo.FONT_WEIGHT_NORMAL)
    ctx.set_font_size(size)
    xb, yb, w, h, xa, ya = ctx.text_extents(s)
    return w, h


# ---------------------------------------------------------------- SVG and emoji

_icons = None


def emoji_icons(cache):
    global _icons
    if _icons is None:
        _icons = load_json(os.path.join(cache, "noto", "package", "icons.json"))
    return _icons


def emoji_body(cache, name):
    icons = emoji_icons(cache)
    seen = 0
    while name not in icons["icons"] and name in icons.get("aliases", {}) and seen < 8:
        name = icons["aliases"][name]["parent"]
        seen += 1
    if name not in icons["icons"]:
        raise KeyError("no emoji named " + name)
    return icons["icons"][name]["body"]


def svg_doc(body, view=128, transform=None, defs=""):
    g = body if not transform else '<g transform="%s">%s</g>' % (transform, body)
    return ('<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            'viewBox="0 0 %d %d"><defs>%s</defs>%s</svg>' % (view, view, defs, g))


def render_svg(svg, w, h=None):
    """Renders SVG text with librsvg into a cairo surface of w x h pixels."""
    h = h or w
    fd, tmp = tempfile.mkstemp(suffix=".png")
    os.close(fd)
    try:
        subprocess.run(["rsvg-convert", "-w", str(int(w)), "-h", str(int(h)), "-o", tmp],
                       input=svg.encode("utf-8"), check=True)
        return cairo.ImageSurface.create_from_png(tmp)
    finally:
        os.unlink(tmp)


def emoji_surface(cache, name, size, transform=None):
    return render_svg(svg_doc(emoji_body(cache, name), transform=transform), size)


def paint_surface(ctx, src, x, y, w=None, h=None, alpha=1.0, center=True, angle=0.0):
    """Paints src scaled to w x h; (x, y) is its centre unless center is False."""
    sw, sh = src.get_width(), src.get_height()
    w = w or sw
    h = h or sh
    ctx.save()
    if center:
        ctx.translate(x, y)
    else:
        ctx.translate(x + w / 2, y + h / 2)
    if angle:
        ctx.rotate(angle)
    ctx.scale(w / sw, h / sh)
    ctx.set_source_surface(src, -sw / 2, -sh / 2)
    ctx.get_source().set_filter(cairo.FILTER_BEST)
    ctx.paint_with_alpha(alpha)
    ctx.restore()


def paint_emoji(ctx, cache, name, x, y, size, alpha=1.0, angle=0.0, flip=False):
    src = emoji_surface(cache, name, int(size * 1.0) + 2, transform="translate(128 0) scale(-1 1)" if flip else None)
    paint_surface(ctx, src, x, y, size, size, alpha=alpha, angle=angle)
