"""The geometric shapes: pictures, narrow variants, silhouettes, shadows and the find activity's outlines."""

import math
import os

import cairo

import common
from common import hexrgb

COLORS = {
    "circle": "#FF4D4D",
    "square": "#3D8BFF",
    "triangle": "#2ECC55",
    "rectangle": "#FF9F1C",
    "oval": "#A45CFF",
    "semicircle": "#16C2BC",
    "star": "#FFCC12",
    "heart": "#FF5FA2",
}

# Natural proportions (width, height) of each shape inside its square picture.
ASPECT = {
    "circle": (1.0, 1.0),
    "square": (0.92, 0.92),
    "triangle": (1.0, 0.88),
    "rectangle": (1.0, 0.64),
    "oval": (0.72, 0.98),
    "semicircle": (1.0, 0.52),
    "star": (1.0, 0.96),
    "heart": (1.0, 0.9),
}
THIN_HEIGHT = 0.3


def color(shape):
    return hexrgb(COLORS.get(shape, "#FF7F50"))


def rounded_polygon(ctx, pts, r):
    """A closed polygon whose corners are rounded with radius r."""
    n = len(pts)
    ctx.new_sub_path()
    for i in range(n):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % n]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1)
        l2 = math.hypot(*v2)
        v1 = (v1[0] / l1, v1[1] / l1)
        v2 = (v2[0] / l2, v2[1] / l2)
        ang = math.acos(max(-1.0, min(1.0, v1[0] * v2[0] + v1[1] * v2[1])))
        rr = min(r, 0.45 * min(l1, l2) * math.tan(ang / 2))
        d = rr / math.tan(ang / 2)
        a = (p1[0] + v1[0] * d, p1[1] + v1[1] * d)
        b = (p1[0] + v2[0] * d, p1[1] + v2[1] * d)
        if i == 0:
            ctx.move_to(*a)
        else:
            ctx.line_to(*a)
        ctx.curve_to(a[0] - v1[0] * d * 0.55, a[1] - v1[1] * d * 0.55,
                     b[0] - v2[0] * d * 0.55, b[1] - v2[1] * d * 0.55, b[0], b[1])
    ctx.close_path()


def shape_path(shape, x, y, w, h):
    """Returns a function that adds the shape's path, fitted to the box (x, y, w, h), to a context."""
    cx, cy = x + w / 2, y + h / 2
    m = min(w, h)

    def fn(ctx):
        if shape in ("circle", "oval"):
            ctx.save()
            ctx.translate(cx, cy)
            ctx.scale(w / 2, h / 2)
            ctx.new_sub_path()
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
        elif shape in ("square", "rectangle"):
            common.rounded_rect(ctx, x, y, w, h, m * 0.12)
        elif shape == "triangle":
            rounded_polygon(ctx, [(cx, y), (x + w, y + h), (x, y + h)], m * 0.12)
        elif shape == "semicircle":
            ctx.new_sub_path()
            ctx.save()
            ctx.translate(cx, y + h)
            ctx.scale(w / 2, h)
            ctx.arc(0, 0, 1, math.pi, 2 * math.pi)
            ctx.restore()
            ctx.close_path()
        elif shape == "star":
            pts = []
            for i in range(10):
                a = -math.pi / 2 + i * math.pi / 5
                r = 1.0 if i % 2 == 0 else 0.45
                pts.append((cx + math.cos(a) * r * w / 2, y + h * 0.53 + math.sin(a) * r * h * 0.53))
            rounded_polygon(ctx, pts, m * 0.06)
        elif shape == "heart":
            ctx.new_sub_path()
            ctx.move_to(cx, y + h)
            ctx.curve_to(x + w * 0.30, y + h * 0.80, x - w * 0.02, y + h * 0.55, x + w * 0.02, y + h * 0.28)
            ctx.curve_to(x + w * 0.06, y + h * 0.02, x + w * 0.40, y - h * 0.04, cx, y + h * 0.22)
            ctx.curve_to(x + w * 0.60, y - h * 0.04, x + w * 0.94, y + h * 0.02, x + w * 0.98, y + h * 0.28)
            ctx.curve_to(x + w * 1.02, y + h * 0.55, x + w * 0.70, y + h * 0.80, cx, y + h)
            ctx.close_path()
        else:
            raise KeyError("no drawing for the shape " + shape)
    return fn


def fitted_path(shape, size, thin=False, margin=0.08, cx=None, cy=None):
    """The shape's path fitted into a square picture of the given size."""
    inner = size * (1 - 2 * margin)
    aw, ah = ASPECT.get(shape, (1, 1))
    if thin:
        aw, ah = 1.0, THIN_HEIGHT
    w, h = inner * aw, inner * ah
    cx = size / 2 if cx is None else cx
    cy = size / 2 if cy is None else cy
    return shape_path(shape, cx - w / 2, cy - h / 2, w, h)


def draw_shape(ctx, shape, size, thin=False, margin=0.08, cx=None, cy=None):
    path = fitted_path(shape, size, thin, margin, cx, cy)
    common.soft_shadow(ctx, _offset(path, size * 0.012, size * 0.02), (0, 0, 0, 0.18), spread=size * 0.015, steps=5)
    common.glossy_fill(ctx, path, color(shape), line=size * 0.028)


def _offset(path, dx, dy):
    def fn(ctx):
        ctx.save()
        ctx.translate(dx, dy)
        path(ctx)
        ctx.restore()
    return fn


def shape_picture(task):
    a = task["args"]
    size = a["px"]
    s, ctx = common.surface(size, size)
    kind = a["kind"]
    path = fitted_path(a["shape"], size, a["thin"])
    if kind == "shape":
        draw_shape(ctx, a["shape"], size, a["thin"])
    elif kind == "silhouette":
        path(ctx)
        ctx.set_source_rgba(0.16, 0.2, 0.42, 0.33)
        ctx.fill_preserve()
        ctx.set_line_width(size * 0.03)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_dash([size * 0.055, size * 0.05])
        ctx.set_source_rgba(1, 1, 1, 0.95)
        ctx.stroke()
    elif kind == "shadow":
        common.soft_shadow(ctx, path, (0.05, 0.05, 0.15, 0.32), spread=size * 0.03, steps=10)
    common.save_png(s, task["outputs"][0])


def outline_picture(task):
    """A target slot of the find activity: a light tile with the dashed outline of the shape."""
    size = task["args"]["px"]
    shape = task["args"]["shape"]
    s, ctx = common.surface(size, size)
    c = color(shape)
    common.rounded_rect(ctx, size * 0.04, size * 0.04, size * 0.92, size * 0.92, size * 0.2)
    ctx.set_source_rgba(1, 1, 1, 0.82)
    ctx.fill_preserve()
    ctx.set_line_width(size * 0.035)
    common.rgba(ctx, common.mix(c, (1, 1, 1, 1), 0.3))
    ctx.stroke()
    path = fitted_path(shape, size, margin=0.2)
    path(ctx)
    common.rgba(ctx, (c[0], c[1], c[2], 0.22))
    ctx.fill_preserve()
    ctx.set_line_width(size * 0.04)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_dash([size * 0.07, size * 0.055])
    common.rgba(ctx, common.darker(c, 0.15))
    ctx.stroke()
    common.save_png(s, task["outputs"][0])


def tasks(env, _previous):
    cat = common.catalogue()
    out = []
    for size_name, px in common.SIZES.items():
        folder = os.path.join(env["out"], "Art", "Shapes", size_name + "_percents")
        for shape in cat["shapes"]:
            for thin in (False, True):
                name = shape + ("_thin" if thin else "")
                for kind, file_name in (("shape", name), ("silhouette", name + "_silhouette")):
                    out.append({"id": "shape/%s/%s" % (size_name, file_name), "fn": "art_shapes.shape_picture",
                                "args": {"shape": shape, "thin": thin, "kind": kind, "px": px},
                                "outputs": [os.path.join(folder, file_name + ".png")]})
            out.append({"id": "shape/%s/Shadow/%s" % (size_name, shape), "fn": "art_shapes.shape_picture",
                        "args": {"shape": shape, "thin": False, "kind": "shadow", "px": px},
                        "outputs": [os.path.join(folder, "Shadow", shape + ".png")]})
    for shape in cat["shapes"]:
        out.append({"id": "find/outline/" + shape, "fn": "art_shapes.outline_picture",
                    "args": {"shape": shape, "px": 160},
                    "outputs": [os.path.join(env["out"], "Art", "FindGame", shape + ".png")]})
    return out
