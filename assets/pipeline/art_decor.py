"""Everything drawn besides the catalogue's shapes and objects: backgrounds, the robot, the wheel, the
train, cards, stars, buttons, the child-lock balloon, the rewards rooms and their toys, and so on.
The table assets/art/pictures.tsv says what is drawn, at which size, by which function below."""

import math
import os
import random
import string

import cairo

import art_objects
import art_shapes
import common
from common import hexrgb, lighter, darker, mix, rgba, rounded_rect, vgrad, rgrad

TABLE = os.path.join(common.ART, "pictures.tsv")
TOYS = os.path.join(common.ART, "toys.tsv")
FIND_PLACES = os.path.join(common.DATA, "FindPlaces.json")
CABIN_COLORS = {1: "#FF5A5F", 2: "#3D8BFF", 3: "#2ECC71", 4: "#FFC72C", 5: "#A45CFF"}


def parse_args(s):
    """key=value pairs separated by spaces; an underscore in a value stands for a space."""
    out = {}
    for part in s.split():
        k, _, v = part.partition("=")
        out[k] = v.replace("_", " ") if k == "text" else v
    return out


# ---------------------------------------------------------------- small drawing helpers

def cloud(ctx, x, y, s, alpha=0.95):
    for dx, dy, r in ((0, 0, 1.0), (0.9, -0.35, 1.2), (1.9, 0, 0.95), (0.95, 0.25, 1.0)):
        ctx.arc(x + dx * s, y + dy * s, r * s, 0, 2 * math.pi)
        ctx.close_path()
    ctx.set_source(vgrad(y - 1.6 * s, y + s, [(0, (1, 1, 1, alpha)), (1, (0.88, 0.93, 1, alpha))]))
    ctx.fill()


def sun(ctx, x, y, r):
    ctx.save()
    ctx.translate(x, y)
    for i in range(12):
        ctx.rotate(math.pi / 6)
        ctx.move_to(r * 1.15, -r * 0.12)
        ctx.line_to(r * 1.6, 0)
        ctx.line_to(r * 1.15, r * 0.12)
        ctx.close_path()
    rgba(ctx, hexrgb("#FFD84D"))
    ctx.fill()
    ctx.arc(0, 0, r, 0, 2 * math.pi)
    ctx.set_source(rgrad(0, 0, 0, r, [(0, hexrgb("#FFF6B0")), (1, hexrgb("#FFC93C"))]))
    ctx.fill()
    ctx.restore()


def hill(ctx, w, h, y, amp, color, phase=0.0, waves=1.5):
    ctx.move_to(0, h)
    for i in range(0, int(w) + 21, 20):
        ctx.line_to(i, y - amp * math.sin(i / w * math.pi * waves + phase))
    ctx.line_to(w, h)
    ctx.close_path()
    ctx.set_source(vgrad(y - amp, h, [(0, lighter(hexrgb(color), 0.15)), (1, darker(hexrgb(color), 0.15))]))
    ctx.fill()


def flower(ctx, x, y, r, color):
    for i in range(5):
        a = i * 2 * math.pi / 5
        ctx.arc(x + math.cos(a) * r, y + math.sin(a) * r, r * 0.75, 0, 2 * math.pi)
        ctx.close_path()
    rgba(ctx, hexrgb(color))
    ctx.fill()
    ctx.arc(x, y, r * 0.6, 0, 2 * math.pi)
    rgba(ctx, hexrgb("#FFE066"))
    ctx.fill()


def sky(ctx, w, h, top="#6EC6FF", bottom="#D8F1FF"):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vgrad(0, h, [(0, hexrgb(top)), (1, hexrgb(bottom))]))
    ctx.fill()


def glossy_rect(ctx, x, y, w, h, r, color, line=None):
    common.glossy_fill(ctx, lambda c: rounded_rect(c, x, y, w, h, r), color, line=line)


def emoji(ctx, cache, name, x, y, size, alpha=1.0, angle=0.0, flip=False):
    common.paint_emoji(ctx, cache, name, x, y, size, alpha, angle, flip)


def bunting(ctx, w, y, sag, n, rnd):
    colors = ["#FF4D4D", "#FFCC12", "#2ECC55", "#3D8BFF", "#FF5FA2", "#A45CFF"]
    ctx.set_line_width(3)
    ctx.set_source_rgba(0.4, 0.3, 0.3, 0.8)
    pts = [(i * w / n, y + sag * math.sin(math.pi * (i % (n // 2 or 1)) / (n // 2 or 1))) for i in range(n + 1)]
    ctx.move_to(*pts[0])
    for p in pts[1:]:
        ctx.line_to(*p)
    ctx.stroke()
    for i in range(n):
        x0, y0 = pts[i]
        x1, y1 = pts[i + 1]
        for k in range(2):
            t0, t1 = k / 2, (k + 1) / 2
            a = (x0 + (x1 - x0) * t0, y0 + (y1 - y0) * t0)
            b = (x0 + (x1 - x0) * t1, y0 + (y1 - y0) * t1)
            ctx.move_to(*a)
            ctx.line_to(*b)
            ctx.line_to((a[0] + b[0]) / 2, (a[1] + b[1]) / 2 + 46)
            ctx.close_path()
            rgba(ctx, hexrgb(colors[(i * 2 + k) % len(colors)]))
            ctx.fill()


def shape_confetti(ctx, w, h, rnd, n, alpha=0.25, size=(30, 90), tint=0.0):
    shapes = list(art_shapes.COLORS)
    for _ in range(n):
        sh = rnd.choice(shapes)
        s = rnd.uniform(*size)
        x, y = rnd.uniform(0, w), rnd.uniform(0, h)
        ctx.save()
        ctx.translate(x, y)
        ctx.rotate(rnd.uniform(-0.6, 0.6))
        art_shapes.fitted_path(sh, s, margin=0, cx=0, cy=0)(ctx)
        c = mix(art_shapes.color(sh), (1, 1, 1, 1), tint)
        ctx.set_source_rgba(c[0], c[1], c[2], alpha)
        ctx.fill()
        ctx.restore()


def star_path(ctx, cx, cy, r, inner=0.48, points=5, round_=0.1):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + i * math.pi / points
        rr = r if i % 2 == 0 else r * inner
        pts.append((cx + math.cos(a) * rr, cy + math.sin(a) * rr))
    art_shapes.rounded_polygon(ctx, pts, r * round_)


# ---------------------------------------------------------------- backgrounds

def background(ctx, w, h, a, cache):
    rnd = random.Random(a["scene"])
    scene = a["scene"]
    if scene in ("meadow", "rainbow", "country", "fair"):
        sky(ctx, w, h)
        if scene == "rainbow":
            colors = ["#FF6B6B", "#FFB84D", "#FFE066", "#7ED957", "#5CC8FF", "#A78BFA"]
            for i, c in enumerate(colors):
                ctx.arc(w / 2, h * 0.95, w * 0.5 - i * 40, math.pi, 2 * math.pi)
                ctx.set_line_width(40)
                cc = hexrgb(c)
                ctx.set_source_rgba(cc[0], cc[1], cc[2], 0.55)
                ctx.stroke()
        sun(ctx, w * 0.86, h * 0.16, 80)
        for i in range(5):
            cloud(ctx, rnd.uniform(0.05, 0.75) * w, rnd.uniform(0.08, 0.35) * h, rnd.uniform(40, 70))
        if scene == "fair":
            bunting(ctx, w, 40, 60, 10, rnd)
        hill(ctx, w, h, h * 0.72, 60, "#8EDB6A", 0.4, 1.2)
        hill(ctx, w, h, h * 0.82, 45, "#5CC45A", 2.0, 2.2)
        if scene == "country":
            for i in range(7):
                emoji(ctx, cache, rnd.choice(["deciduous-tree", "evergreen-tree"]), rnd.uniform(0, w), h * 0.66 + rnd.uniform(-10, 20), rnd.uniform(110, 170))
            ctx.rectangle(0, h * 0.86, w, h * 0.14)
            ctx.set_source(vgrad(h * 0.86, h, [(0, hexrgb("#C9A27A")), (1, hexrgb("#A8835E"))]))
            ctx.fill()
        if scene == "fair":
            for x in range(0, int(w), 90):
                rounded_rect(ctx, x + 10, h * 0.83, 22, 110, 8)
                rgba(ctx, hexrgb("#FFFFFF"))
                ctx.fill()
            ctx.rectangle(0, h * 0.85, w, 16)
            rgba(ctx, hexrgb("#FFFFFF"))
            ctx.fill()
        for _ in range(40 if scene != "country" else 18):
            flower(ctx, rnd.uniform(0, w), rnd.uniform(h * 0.84, h * 0.99), rnd.uniform(8, 14),
                   rnd.choice(["#FF6B9A", "#FFFFFF", "#FFB84D", "#B28DFF"]))
    elif scene == "workshop":
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(vgrad(0, h * 0.7, [(0, hexrgb("#FFF0C2")), (1, hexrgb("#FFD98A"))]))
        ctx.fill()
        for y in range(0, int(h * 0.7), 80):
            for x in range(-40 if (y // 80) % 2 else 0, int(w), 160):
                rounded_rect(ctx, x + 4, y + 4, 152, 72, 10)
                ctx.set_source_rgba(1, 1, 1, 0.16)
                ctx.fill()
        for gx, gy, r, c in ((180, 180, 110, "#FFC857"), (330, 300, 70, "#FF8C61"), (1650, 200, 120, "#7BD389"), (1500, 330, 60, "#FFC857")):
            gear(ctx, gx, gy, r, hexrgb(c))
        ctx.rectangle(0, h * 0.7, w, h * 0.3)
        ctx.set_source(vgrad(h * 0.7, h, [(0, hexrgb("#8FB8E8")), (1, hexrgb("#5F8BC9"))]))
        ctx.fill()
        for x in range(0, int(w), 120):
            ctx.move_to(x, h * 0.7)
            ctx.line_to(x - 200, h)
        ctx.set_source_rgba(1, 1, 1, 0.12)
        ctx.set_line_width(4)
        ctx.stroke()
    elif scene == "confetti":
        ctx.rectangle(0, 0, w, h)
        ctx.set_source(rgrad(w / 2, h / 2, 50, w * 0.7, [(0, hexrgb("#FFF6D6")), (1, hexrgb("#FFD3E8"))]))
        ctx.fill()
        shape_confetti(ctx, w, h, rnd, 70, 0.22)


def gear(ctx, x, y, r, color):
    teeth = 10
    ctx.save()
    ctx.translate(x, y)
    for i in range(teeth * 2):
        a = i * math.pi / teeth
        rr = r if i % 2 == 0 else r * 0.82
        ctx.line_to(math.cos(a - 0.12) * rr, math.sin(a - 0.12) * rr)
        ctx.line_to(math.cos(a + 0.12) * rr, math.sin(a + 0.12) * rr)
    ctx.close_path()
    ctx.new_sub_path()
    ctx.arc_negative(0, 0, r * 0.35, 2 * math.pi, 0)
    ctx.set_source_rgba(color[0], color[1], color[2], 0.55)
    ctx.fill()
    ctx.restore()


def find_room(ctx, w, h, a, cache):
    """The busy picture: a playroom with a shelf, a window, wall shelves, a table, a rug and a garden door."""
    places = common.load_json(FIND_PLACES)
    rnd = random.Random(11)
    # wall with stripes, floor boards
    ctx.rectangle(0, 0, w, 760)
    ctx.set_source(vgrad(0, 760, [(0, hexrgb("#FFF1C9")), (1, hexrgb("#FFE2A8"))]))
    ctx.fill()
    for x in range(0, int(w), 80):
        ctx.rectangle(x, 0, 40, 760)
        ctx.set_source_rgba(1, 1, 1, 0.25)
        ctx.fill()
    ctx.rectangle(0, 740, w, 30)
    rgba(ctx, hexrgb("#E8B77A"))
    ctx.fill()
    ctx.rectangle(0, 760, w, h - 760)
    ctx.set_source(vgrad(760, h, [(0, hexrgb("#D89B62")), (1, hexrgb("#B97B45"))]))
    ctx.fill()
    for y in range(790, int(h), 60):
        ctx.move_to(0, y)
        ctx.line_to(w, y)
    ctx.set_source_rgba(0.45, 0.25, 0.1, 0.25)
    ctx.set_line_width(3)
    ctx.stroke()
    # garden door (right): sky, grass, flowers
    gx0, gy0, gx1, gy1 = 1500, 110, 1890, 770
    ctx.rectangle(gx0 - 20, gy0 - 20, gx1 - gx0 + 40, gy1 - gy0 + 20)
    rgba(ctx, hexrgb("#FFFFFF"))
    ctx.fill()
    ctx.save()
    ctx.rectangle(gx0, gy0, gx1 - gx0, gy1 - gy0)
    ctx.clip()
    sky(ctx, w, h, "#7FD0FF", "#E0F6FF")
    cloud(ctx, gx0 + 60, gy0 + 90, 35)
    cloud(ctx, gx0 + 250, gy0 + 160, 28)
    ctx.rectangle(gx0, gy0 + 420, gx1 - gx0, 400)
    ctx.set_source(vgrad(gy0 + 420, gy1, [(0, hexrgb("#8EE07A")), (1, hexrgb("#4FB24A"))]))
    ctx.fill()
    for _ in range(26):
        flower(ctx, rnd.uniform(gx0, gx1), rnd.uniform(gy0 + 440, gy1 - 10), rnd.uniform(6, 11), rnd.choice(["#FF6B9A", "#FFFFFF", "#FFB84D", "#B28DFF"]))
    emoji(ctx, cache, "deciduous-tree", gx0 + 300, gy0 + 330, 220)
    emoji(ctx, cache, "butterfly", gx0 + 110, gy0 + 300, 60)
    ctx.restore()
    ctx.set_line_width(14)
    rgba(ctx, hexrgb("#8FD3F4"))
    ctx.rectangle(gx0, gy0, gx1 - gx0, gy1 - gy0)
    ctx.stroke()
    # window (centre) with sill
    wx0, wy0, wx1, wy1 = 740, 170, 1180, 500
    ctx.save()
    ctx.rectangle(wx0, wy0, wx1 - wx0, wy1 - wy0)
    ctx.clip()
    sky(ctx, w, h, "#6EC6FF", "#D8F1FF")
    sun(ctx, wx0 + 340, wy0 + 90, 45)
    cloud(ctx, wx0 + 70, wy0 + 120, 30)
    hill(ctx, w, wy1 + 60, wy1 - 40, 25, "#7ED957", 1.0, 6)
    ctx.restore()
    ctx.set_line_width(18)
    rgba(ctx, hexrgb("#FFFFFF"))
    ctx.rectangle(wx0, wy0, wx1 - wx0, wy1 - wy0)
    ctx.stroke()
    ctx.move_to((wx0 + wx1) / 2, wy0)
    ctx.line_to((wx0 + wx1) / 2, wy1)
    ctx.set_line_width(10)
    ctx.stroke()
    for side in (-1, 1):  # curtains
        cx = wx0 - 20 if side < 0 else wx1 + 20
        ctx.move_to(cx, wy0 - 40)
        ctx.curve_to(cx + side * 70, wy0 + 120, cx + side * 20, wy1 - 80, cx + side * 80, wy1 + 30)
        ctx.line_to(cx - side * 20, wy1 + 30)
        ctx.line_to(cx - side * 20, wy0 - 40)
        ctx.close_path()
        rgba(ctx, hexrgb("#FF8FB1"))
        ctx.fill()
    ctx.rectangle(wx0 - 40, 520, wx1 - wx0 + 80, 26)
    rgba(ctx, hexrgb("#C98A4B"))
    ctx.fill()
    # bookshelf (left)
    sx0, sx1 = 70, 530
    ctx.rectangle(sx0, 170, sx1 - sx0, 600)
    ctx.set_source(vgrad(170, 770, [(0, hexrgb("#C9854A")), (1, hexrgb("#A66A34"))]))
    ctx.fill()
    ctx.rectangle(sx0 + 20, 190, sx1 - sx0 - 40, 560)
    rgba(ctx, hexrgb("#8B5628"))
    ctx.fill()
    for y in (330, 480, 630, 750):
        ctx.rectangle(sx0, y, sx1 - sx0, 22)
        rgba(ctx, hexrgb("#D9995B"))
        ctx.fill()
    for i, x in enumerate(range(sx0 + 40, sx1 - 40, 26)):  # books on the top shelf
        bh = rnd.uniform(90, 125)
        ctx.rectangle(x, 330 - bh, 22, bh)
        rgba(ctx, hexrgb(rnd.choice(["#FF6B6B", "#4DA3FF", "#FFCC12", "#2ECC71", "#A45CFF", "#FF9F1C"])))
        ctx.fill()
    # wall shelves
    for p in places["itemPlaces"]:
        if p["group"] == "wall":
            x, y = w / 2 + p["x"], h / 2 - p["y"]
            ctx.rectangle(x - 80, y + 55, 160, 18)
            rgba(ctx, hexrgb("#C98A4B"))
            ctx.fill()
            for dx in (-55, 55):
                ctx.move_to(x + dx, y + 73)
                ctx.line_to(x + dx, y + 100)
                ctx.line_to(x + dx - 20, y + 73)
                ctx.close_path()
                rgba(ctx, hexrgb("#A66A34"))
                ctx.fill()
    # picture frames for fun
    rounded_rect(ctx, 1255, 380, 170, 130, 8)
    rgba(ctx, hexrgb("#FFB84D"))
    ctx.fill()
    ctx.rectangle(1270, 395, 140, 100)
    rgba(ctx, hexrgb("#BDE8FF"))
    ctx.fill()
    emoji(ctx, cache, "sunflower", 1340, 448, 80)
    # rug
    ctx.save()
    ctx.translate(960, 1110)
    ctx.scale(520, 80)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    rgba(ctx, hexrgb("#7FC8F8"))
    ctx.fill()
    ctx.save()
    ctx.translate(960, 1110)
    ctx.scale(440, 60)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_line_width(8)
    rgba(ctx, hexrgb("#FFFFFF"))
    ctx.stroke()
    # table
    tx0, tx1, ty = 620, 1300, 880
    for lx in (tx0 + 40, tx1 - 70):
        ctx.rectangle(lx, ty, 30, 200)
        rgba(ctx, hexrgb("#A66A34"))
        ctx.fill()
    rounded_rect(ctx, tx0, ty - 10, tx1 - tx0, 40, 14)
    ctx.set_source(vgrad(ty - 10, ty + 30, [(0, hexrgb("#E9A866")), (1, hexrgb("#C98A4B"))]))
    ctx.fill()
    # decorations that are not hiding places
    emoji(ctx, cache, "potted-plant", 1450, 690, 150)
    emoji(ctx, cache, "potted-plant", 590, 700, 110)
    # the target tray at the top
    rounded_rect(ctx, 690, 12, 540, 120, 30)
    ctx.set_source_rgba(1, 1, 1, 0.75)
    ctx.fill_preserve()
    ctx.set_line_width(6)
    rgba(ctx, hexrgb("#FFB84D"))
    ctx.stroke()


def room(ctx, w, h, a, cache):
    wall, floor = hexrgb(a["wall"]), hexrgb(a["floor"])
    fy = h * 0.68
    ctx.rectangle(0, 0, w, fy)
    ctx.set_source(vgrad(0, fy, [(0, lighter(wall, 0.3)), (1, wall)]))
    ctx.fill()
    rnd = random.Random(a["wall"])
    for _ in range(26):
        star_path(ctx, rnd.uniform(0, w), rnd.uniform(0, fy - 60), rnd.uniform(12, 22))
        ctx.set_source_rgba(1, 1, 1, 0.45)
        ctx.fill()
    ctx.rectangle(0, fy, w, h - fy)
    ctx.set_source(vgrad(fy, h, [(0, floor), (1, darker(floor, 0.2))]))
    ctx.fill()
    ctx.rectangle(0, fy - 18, w, 26)
    rgba(ctx, darker(wall, 0.15))
    ctx.fill()
    # window
    ctx.save()
    rounded_rect(ctx, w * 0.36, 90, w * 0.28, 260, 20)
    ctx.clip()
    sky(ctx, w, h)
    cloud(ctx, w * 0.42, 200, 30)
    ctx.restore()
    rounded_rect(ctx, w * 0.36, 90, w * 0.28, 260, 20)
    ctx.set_line_width(16)
    rgba(ctx, hexrgb("#FFFFFF"))
    ctx.stroke()
    # shelves for toys
    for sx, sy, sw in ((60, 330, 380), (w - 440, 330, 380), (60, 560, 300), (w - 360, 560, 300)):
        rounded_rect(ctx, sx, sy, sw, 22, 8)
        rgba(ctx, hexrgb("#C98A4B"))
        ctx.fill()
    # rug
    ctx.save()
    ctx.translate(w / 2, h * 0.86)
    ctx.scale(w * 0.38, 70)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    rgba(ctx, mix(wall, hexrgb("#FF8FB1"), 0.6))
    ctx.fill()


def splash(ctx, w, h, a, cache):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(rgrad(w / 2, h / 2, 50, w * 0.7, [(0, hexrgb("#7FD6FF")), (1, hexrgb("#3D8BFF"))]))
    ctx.fill()
    shape_confetti(ctx, w, h, random.Random(5), 34, 0.95, (50, 120), tint=0.25)
    # The title is laid over it by the game, where the start menu shows it.


def loading(ctx, w, h, a, cache):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(rgrad(w / 2, h / 2, 50, w * 0.7, [(0, hexrgb("#FFF3C4")), (1, hexrgb("#FFC4DD"))]))
    ctx.fill()
    shape_confetti(ctx, w, h, random.Random(8), 50, 0.3, (50, 120))
    for i, sh in enumerate(["circle", "square", "triangle", "star", "heart"]):
        ctx.save()
        ctx.translate(w / 2 + (i - 2) * 170, h * 0.45 + (30 if i % 2 else -30))
        art_shapes.draw_shape(ctx, sh, 150, cx=0, cy=0)
        ctx.restore()


def caption(ctx, w, h, a, cache):
    common.text(ctx, a["text"], w / 2, h / 2, h * 0.5, color=(1, 1, 1, 1), outline=hexrgb("#3D5A99"), outline_width=h * 0.1)


def title_art(ctx, cx, cy, k):
    letters = "Shapes!"
    colors = ["#FF4D4D", "#FF9F1C", "#FFCC12", "#2ECC55", "#3D8BFF", "#A45CFF", "#FF5FA2"]
    size = 150 * k
    widths = [common.text_size(c, size)[0] + 8 * k for c in letters]
    x = cx - sum(widths) / 2
    for i, c in enumerate(letters):
        ctx.save()
        ctx.translate(x + widths[i] / 2, cy + (10 * k if i % 2 else -10 * k))
        ctx.rotate((-0.08 if i % 2 else 0.06))
        common.text(ctx, c, 0, 0, size, color=hexrgb(colors[i]), outline=(1, 1, 1, 1), outline_width=18 * k)
        ctx.restore()
        x += widths[i]


def title(ctx, w, h, a, cache):
    title_art(ctx, w / 2, h / 2, 1.15)


# ---------------------------------------------------------------- learn: robot, box, conveyor

METAL = hexrgb("#B8C4D6")


def robot_body(ctx, w, h, a, cache):
    glossy_rect(ctx, w * 0.08, h * 0.05, w * 0.84, h * 0.8, 60, hexrgb("#7FB7FF"), line=8)
    rounded_rect(ctx, w * 0.22, h * 0.18, w * 0.56, h * 0.42, 30)
    rgba(ctx, hexrgb("#E8F3FF"))
    ctx.fill()
    for i, c in enumerate(("#FF5A5F", "#FFC72C", "#2ECC71")):
        ctx.arc(w * (0.36 + i * 0.14), h * 0.3, 22, 0, 2 * math.pi)
        rgba(ctx, hexrgb(c))
        ctx.fill()
    for i in range(4):
        rounded_rect(ctx, w * 0.3, h * (0.42 + i * 0.04), w * 0.4, h * 0.02, 5)
        rgba(ctx, hexrgb("#9FB7D9"))
        ctx.fill()
    for x in (w * 0.22, w * 0.62):
        glossy_rect(ctx, x, h * 0.83, w * 0.16, h * 0.15, 18, hexrgb("#5A6B85"), line=5)


def robot_head(ctx, w, h, a, cache):
    face = a["face"]
    # antenna and ears
    ctx.move_to(w / 2, h * 0.2)
    ctx.line_to(w / 2, h * 0.06)
    ctx.set_line_width(10)
    rgba(ctx, hexrgb("#5A6B85"))
    ctx.stroke()
    ctx.arc(w / 2, h * 0.06, 18, 0, 2 * math.pi)
    rgba(ctx, hexrgb("#FF5A5F"))
    ctx.fill()
    for x in (w * 0.02, w * 0.88):
        glossy_rect(ctx, x, h * 0.38, w * 0.1, h * 0.3, 14, hexrgb("#FF8C61"), line=4)
    glossy_rect(ctx, w * 0.1, h * 0.18, w * 0.8, h * 0.78, 70, hexrgb("#7FB7FF"), line=8)
    rounded_rect(ctx, w * 0.18, h * 0.28, w * 0.64, h * 0.56, 50)
    ctx.set_source(vgrad(h * 0.28, h * 0.84, [(0, hexrgb("#263859")), (1, hexrgb("#1B2740"))]))
    ctx.fill()
    eye = hexrgb("#6CF0FF")
    for ex in (w * 0.36, w * 0.64):
        if face == "blink":
            ctx.move_to(ex - 28, h * 0.5)
            ctx.line_to(ex + 28, h * 0.5)
            ctx.set_line_width(10)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            rgba(ctx, eye)
            ctx.stroke()
        elif face == "happy":
            ctx.arc(ex, h * 0.53, 26, math.pi * 1.1, math.pi * 1.9)
            ctx.set_line_width(11)
            ctx.set_line_cap(cairo.LINE_CAP_ROUND)
            rgba(ctx, eye)
            ctx.stroke()
        else:
            ctx.arc(ex, h * 0.49, 30, 0, 2 * math.pi)
            rgba(ctx, eye)
            ctx.fill()
            ctx.arc(ex + 8, h * 0.47, 10, 0, 2 * math.pi)
            rgba(ctx, (1, 1, 1, 0.9))
            ctx.fill()
    mouth_y = h * 0.7
    if face == "talk":
        ctx.save()
        ctx.translate(w / 2, mouth_y)
        ctx.scale(44, 26)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        rgba(ctx, hexrgb("#FF8FB1"))
        ctx.fill()
    else:
        ctx.arc(w / 2, mouth_y - 20, 40, math.pi * 0.2, math.pi * 0.8)
        ctx.set_line_width(9)
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        rgba(ctx, hexrgb("#FF8FB1"))
        ctx.stroke()
    if face == "happy":
        for cx in (w * 0.26, w * 0.74):
            ctx.arc(cx, h * 0.66, 16, 0, 2 * math.pi)
            ctx.set_source_rgba(1, 0.5, 0.6, 0.5)
            ctx.fill()


def loader(ctx, w, h, a, cache):
    on = a["on"] == "1"
    glossy_rect(ctx, 4, 4, w - 8, h - 8, 20, hexrgb("#5A6B85"), line=4)
    for i in range(3):
        ctx.arc(w * (0.25 + i * 0.25), h / 2, h * 0.2, 0, 2 * math.pi)
        rgba(ctx, hexrgb(("#FF5A5F", "#FFC72C", "#2ECC71")[i]) if on else hexrgb("#2B3447"))
        ctx.fill()


def lever_base(ctx, w, h, a, cache):
    glossy_rect(ctx, w * 0.1, h * 0.02, w * 0.8, h * 0.96, 40, hexrgb("#5A6B85"), line=6)
    rounded_rect(ctx, w * 0.38, h * 0.1, w * 0.24, h * 0.8, 14)
    rgba(ctx, hexrgb("#1B2740"))
    ctx.fill()


def lever_handle(ctx, w, h, a, cache):
    glossy_rect(ctx, w * 0.4, h * 0.35, w * 0.2, h * 0.63, 10, METAL, line=4)
    ctx.arc(w / 2, w * 0.42, w * 0.4, 0, 2 * math.pi)
    ctx.set_source(rgrad(w / 2, w * 0.42, 0, w * 0.4, [(0, hexrgb("#FF9AA0")), (1, hexrgb("#E0343B"))], fx=w * 0.4, fy=w * 0.3))
    ctx.fill_preserve()
    ctx.set_line_width(5)
    rgba(ctx, hexrgb("#A31F25"))
    ctx.stroke()


def robot_glass(ctx, w, h, a, cache):
    ctx.move_to(w * 0.04, h * 0.98)
    ctx.line_to(w * 0.04, h * 0.5)
    ctx.curve_to(w * 0.04, -h * 0.1, w * 0.96, -h * 0.1, w * 0.96, h * 0.5)
    ctx.line_to(w * 0.96, h * 0.98)
    ctx.close_path()
    ctx.set_source(vgrad(0, h, [(0, (0.85, 0.95, 1, 0.45)), (1, (0.7, 0.88, 1, 0.25))]))
    ctx.fill_preserve()
    ctx.set_line_width(8)
    ctx.set_source_rgba(1, 1, 1, 0.85)
    ctx.stroke()
    ctx.move_to(w * 0.16, h * 0.6)
    ctx.curve_to(w * 0.16, h * 0.25, w * 0.3, h * 0.14, w * 0.42, h * 0.12)
    ctx.set_line_width(14)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.stroke()


def box(ctx, w, h, a, cache):
    brown = hexrgb("#D9A066")
    ctx.move_to(w * 0.06, h * 0.28)
    ctx.line_to(w * 0.94, h * 0.28)
    ctx.line_to(w * 0.88, h * 0.97)
    ctx.line_to(w * 0.12, h * 0.97)
    ctx.close_path()
    ctx.set_source(vgrad(h * 0.28, h, [(0, lighter(brown, 0.1)), (1, darker(brown, 0.15))]))
    ctx.fill_preserve()
    ctx.set_line_width(6)
    rgba(ctx, darker(brown, 0.4))
    ctx.stroke()
    for side in (-1, 1):  # open flaps
        x0 = w * 0.06 if side < 0 else w * 0.94
        ctx.move_to(x0, h * 0.28)
        ctx.line_to(x0 + side * w * 0.05, h * 0.06)
        ctx.line_to(w / 2 + side * w * 0.06, h * 0.12)
        ctx.line_to(w / 2, h * 0.28)
        ctx.close_path()
        rgba(ctx, lighter(brown, 0.2))
        ctx.fill_preserve()
        rgba(ctx, darker(brown, 0.4))
        ctx.stroke()
    rounded_rect(ctx, w * 0.3, h * 0.5, w * 0.4, h * 0.16, 10)
    rgba(ctx, (1, 1, 1, 0.7))
    ctx.fill()


def scanner(ctx, w, h, a, cache):
    rounded_rect(ctx, 0, 0, w, h, 24)
    ctx.set_source(vgrad(0, h, [(0, hexrgb("#8FE3FF")), (1, hexrgb("#3DA5FF"))]))
    ctx.fill()
    for y in range(12, int(h), 24):
        ctx.rectangle(12, y, w - 24, 6)
        ctx.set_source_rgba(1, 1, 1, 0.35)
        ctx.fill()


def belt(ctx, w, h, a, cache):
    ctx.rectangle(0, 0, w, h)
    ctx.set_source(vgrad(0, h, [(0, hexrgb("#4A5568")), (1, hexrgb("#2D3748"))]))
    ctx.fill()
    step = w / 8
    for i in range(8):
        x = i * step
        ctx.move_to(x + step * 0.2, 8)
        ctx.line_to(x + step * 0.6, h / 2)
        ctx.line_to(x + step * 0.2, h - 8)
        ctx.set_line_width(8)
        ctx.set_source_rgba(1, 0.8, 0.2, 0.85)
        ctx.stroke()


def conveyor_frame(ctx, w, h, a, cache):
    glossy_rect(ctx, 0, h * 0.1, w, h * 0.5, 24, hexrgb("#FF9F1C"), line=5)
    for x in range(40, int(w), 110):
        ctx.arc(x, h * 0.72, h * 0.22, 0, 2 * math.pi)
        ctx.set_source(rgrad(x, h * 0.72, 0, h * 0.22, [(0, hexrgb("#E2E8F0")), (1, hexrgb("#718096"))]))
        ctx.fill()
        ctx.arc(x, h * 0.72, h * 0.06, 0, 2 * math.pi)
        rgba(ctx, hexrgb("#2D3748"))
        ctx.fill()


def hotspots(ctx, w, h, a, cache):
    for x in range(40, int(w), 110):
        ctx.save()
        ctx.translate(x, h / 2)
        ctx.scale(h * 0.9, h * 0.45)
        ctx.arc(0, 0, 1, 0, 2 * math.pi)
        ctx.restore()
        ctx.set_source(rgrad(x, h / 2, 0, h * 0.9, [(0, (1, 0.95, 0.5, 0.9)), (1, (1, 0.9, 0.3, 0))]))
        ctx.fill()


# ---------------------------------------------------------------- sort: the Ferris wheel

def ferris_wheel(ctx, w, h, a, cache):
    cx, cy, r = w / 2, h / 2, w * 0.46
    colors = ["#FF5A5F", "#FFC72C", "#2ECC71", "#3D8BFF", "#A45CFF", "#FF9F1C"]
    for i in range(15):
        ang = i * 2 * math.pi / 15
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(ang) * r, cy + math.sin(ang) * r)
        ctx.set_line_width(10)
        rgba(ctx, hexrgb("#FFB3D1"))
        ctx.stroke()
    for rr, lw, col in ((r, 40, "#FFFFFF"), (r, 24, "#FF5FA2"), (r * 0.72, 18, "#FFFFFF"), (r * 0.72, 8, "#A45CFF"),
                        (r * 0.3, 14, "#FFC72C")):
        ctx.arc(cx, cy, rr, 0, 2 * math.pi)
        ctx.set_line_width(lw)
        rgba(ctx, hexrgb(col))
        ctx.stroke()
    for i in range(30):
        ang = i * 2 * math.pi / 30
        ctx.arc(cx + math.cos(ang) * r, cy + math.sin(ang) * r, 11, 0, 2 * math.pi)
        rgba(ctx, hexrgb(colors[i % len(colors)]))
        ctx.fill()
    ctx.arc(cx, cy, 60, 0, 2 * math.pi)
    ctx.set_source(rgrad(cx, cy, 0, 60, [(0, hexrgb("#FFF3B0")), (1, hexrgb("#FF9F1C"))]))
    ctx.fill()


def wheel_stand(ctx, w, h, a, cache):
    for side in (-1, 1):
        ctx.move_to(w / 2, h * 0.04)
        ctx.line_to(w / 2 + side * w * 0.42, h * 0.97)
        ctx.line_to(w / 2 + side * w * 0.34, h * 0.97)
        ctx.line_to(w / 2, h * 0.14)
        ctx.close_path()
        ctx.set_source(vgrad(0, h, [(0, hexrgb("#E2E8F0")), (1, hexrgb("#A0AEC0"))]))
        ctx.fill()
    rounded_rect(ctx, w * 0.02, h * 0.94, w * 0.96, h * 0.06, 14)
    rgba(ctx, hexrgb("#718096"))
    ctx.fill()


def cabin_line(ctx, w, h, a, cache):
    c = hexrgb(CABIN_COLORS[int(a["type"])])
    rounded_rect(ctx, w * 0.3, 0, w * 0.4, h, w * 0.2)
    rgba(ctx, darker(c, 0.25))
    ctx.fill()
    ctx.arc(w / 2, w / 2, w * 0.45, 0, 2 * math.pi)
    rgba(ctx, hexrgb("#FFFFFF"))
    ctx.fill()


def cabin(ctx, w, h, a, cache):
    t = int(a["type"])
    c = hexrgb(CABIN_COLORS[t])
    # roof
    ctx.move_to(w * 0.08, h * 0.3)
    ctx.curve_to(w * 0.2, h * 0.02, w * 0.8, h * 0.02, w * 0.92, h * 0.3)
    ctx.close_path()
    rgba(ctx, lighter(c, 0.2))
    ctx.fill_preserve()
    ctx.set_line_width(5)
    rgba(ctx, darker(c, 0.35))
    ctx.stroke()
    # basket
    def basket(cc):
        ctx.move_to(w * 0.04, h * 0.42)
        ctx.line_to(w * 0.96, h * 0.42)
        ctx.line_to(w * 0.86, h * 0.97)
        ctx.line_to(w * 0.14, h * 0.97)
        ctx.close_path()
    common.glossy_fill(ctx, basket, c, line=6)
    for i in range(t):  # the look's own pattern of dots
        ctx.arc(w * (0.5 + (i - (t - 1) / 2) * 0.12), h * 0.84, 10, 0, 2 * math.pi)
        rgba(ctx, (1, 1, 1, 0.85))
        ctx.fill()
    for x in (w * 0.12, w * 0.88):
        ctx.move_to(x, h * 0.28)
        ctx.line_to(x, h * 0.44)
        ctx.set_line_width(8)
        rgba(ctx, darker(c, 0.35))
        ctx.stroke()


# ---------------------------------------------------------------- identify: the train

def wagon(ctx, w, h, a, cache):
    c = hexrgb(a["color"])
    # an open wagon with low sides, so that the object it carries stands out above them
    glossy_rect(ctx, w * 0.04, h * 0.48, w * 0.92, h * 0.36, 30, c, line=8)
    rounded_rect(ctx, w * 0.07, h * 0.52, w * 0.86, h * 0.05, 10)
    ctx.set_source_rgba(1, 1, 1, 0.35)
    ctx.fill()
    rounded_rect(ctx, w * 0.02, h * 0.8, w * 0.96, h * 0.06, 10)
    rgba(ctx, hexrgb("#4A5568"))
    ctx.fill()
    for i in range(4):
        star_path(ctx, w * (0.2 + i * 0.2), h * 0.71, 26)
        rgba(ctx, (1, 1, 1, 0.75))
        ctx.fill()
    for x in (w * 0.0, w * 0.96):  # couplings
        rounded_rect(ctx, x, h * 0.74, w * 0.04, h * 0.05, 8)
        rgba(ctx, hexrgb("#4A5568"))
        ctx.fill()


def locomotive(ctx, w, h, a, cache):
    emoji(ctx, cache, "locomotive", w / 2, h / 2, min(w, h) * 1.2)


def train_wheel(ctx, w, h, a, cache):
    cx, cy, r = w / 2, h / 2, w * 0.46
    ctx.arc(cx, cy, r, 0, 2 * math.pi)
    rgba(ctx, hexrgb("#2D3748"))
    ctx.fill()
    ctx.arc(cx, cy, r * 0.8, 0, 2 * math.pi)
    rgba(ctx, hexrgb("#FFC72C"))
    ctx.fill()
    for i in range(6):
        ang = i * math.pi / 3
        ctx.move_to(cx, cy)
        ctx.line_to(cx + math.cos(ang) * r * 0.78, cy + math.sin(ang) * r * 0.78)
    ctx.set_line_width(12)
    rgba(ctx, hexrgb("#E09A00"))
    ctx.stroke()
    ctx.arc(cx, cy, r * 0.22, 0, 2 * math.pi)
    rgba(ctx, hexrgb("#2D3748"))
    ctx.fill()


def speedline(ctx, w, h, a, cache):
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    for i, (y, l) in enumerate(((0.25, 0.8), (0.5, 1.0), (0.75, 0.7))):
        ctx.move_to(w * (1 - l) + 10, h * y)
        ctx.line_to(w - 10, h * y)
        ctx.set_line_width(h * 0.12)
        ctx.set_source_rgba(1, 1, 1, 0.9)
        ctx.stroke()


def rails(ctx, w, h, a, cache):
    for x in range(0, int(w), 64):
        rounded_rect(ctx, x + 8, h * 0.35, 44, h * 0.6, 8)
        rgba(ctx, hexrgb("#8B5628"))
        ctx.fill()
    ctx.rectangle(0, h * 0.3, w, h * 0.14)
    rgba(ctx, hexrgb("#A0AEC0"))
    ctx.fill()


# ---------------------------------------------------------------- cards, stars, progress, balloon, hands

def card(ctx, w, h, a, cache):
    if a["side"] == "back":
        rounded_rect(ctx, 6, 6, w - 12, h - 12, 34)
        ctx.set_source(vgrad(0, h, [(0, hexrgb("#7C6CFF")), (1, hexrgb("#4D3FD1"))]))
        ctx.fill_preserve()
        ctx.set_line_width(10)
        rgba(ctx, hexrgb("#FFFFFF"))
        ctx.stroke()
        ctx.save()
        rounded_rect(ctx, 20, 20, w - 40, h - 40, 24)
        ctx.clip()
        rnd = random.Random(4)
        shape_confetti(ctx, w, h, rnd, 22, 0.35, (30, 60))
        ctx.restore()
        common.text(ctx, "?", w / 2, h / 2, h * 0.42, color=(1, 1, 1, 1), outline=hexrgb("#3A2CB0"), outline_width=12)
    else:
        rounded_rect(ctx, 6, 6, w - 12, h - 12, 34)
        ctx.set_source(vgrad(0, h, [(0, hexrgb("#FFFFFF")), (1, hexrgb("#EEF4FF"))]))
        ctx.fill_preserve()
        ctx.set_line_width(10)
        rgba(ctx, hexrgb("#7C6CFF"))
        ctx.stroke()


def progress_star(ctx, w, h, a, cache):
    lit = a["lit"] == "1"
    last = a.get("last") == "1"
    r = w * 0.46
    path = lambda c: star_path(c, w / 2, h * 0.53, r, 0.5, 5, 0.16)
    if lit:
        common.glossy_fill(ctx, path, hexrgb("#FFCC12"), line=w * 0.04)
    else:
        path(ctx)
        ctx.set_source_rgba(1, 1, 1, 0.55)
        ctx.fill_preserve()
        ctx.set_line_width(w * 0.05)
        ctx.set_source_rgba(0.55, 0.6, 0.75, 0.9)
        ctx.stroke()
    if last:
        ctx.arc(w / 2, h * 0.56, r * 0.2, 0, 2 * math.pi)
        rgba(ctx, hexrgb("#FF5FA2") if lit else (0.55, 0.6, 0.75, 0.9))
        ctx.fill()


def segment(ctx, w, h, a, cache):
    rounded_rect(ctx, 0, h * 0.2, w, h * 0.6, h * 0.3)
    if a["fill"] == "1":
        ctx.set_source(vgrad(0, h, [(0, hexrgb("#FFE36B")), (1, hexrgb("#F5A800"))]))
    else:
        ctx.set_source_rgba(1, 1, 1, 0.6)
    ctx.fill()


def balloon(ctx, w, h, a, cache):
    """A speech balloon whose tail points up-left, at a button above it (the left-top placement)."""
    def path(c):
        rounded_rect(c, w * 0.04, h * 0.22, w * 0.92, h * 0.74, h * 0.3)
        c.move_to(w * 0.18, h * 0.26)
        c.line_to(w * 0.12, h * 0.02)
        c.line_to(w * 0.34, h * 0.24)
        c.close_path()
    common.soft_shadow(ctx, lambda c: (c.translate(0, 6), path(c), c.translate(0, -6)), (0, 0, 0, 0.2), 6, 4)
    path(ctx)
    ctx.set_source_rgba(1, 1, 1, 1)
    ctx.fill_preserve()
    ctx.set_line_width(8)
    rgba(ctx, hexrgb("#3D8BFF"))
    ctx.stroke()


def digit(ctx, w, h, a, cache):
    common.text(ctx, a["text"], w / 2, h / 2, h * 0.85, color=hexrgb("#FF5A5F"), outline=(1, 1, 1, 1), outline_width=6)


def word(ctx, w, h, a, cache):
    common.text(ctx, a["text"], w / 2, h / 2, h * 0.62, color=hexrgb("#3D5A99"))


def hand(ctx, w, h, a, cache):
    if a.get("squash") == "1":
        ctx.save()
        ctx.translate(w / 2, h)
        ctx.scale(0.92, 0.86)
        ctx.translate(-w / 2, -h)
        emoji(ctx, cache, a["emoji"], w / 2, h / 2, w * 0.95)
        ctx.restore()
    else:
        emoji(ctx, cache, a["emoji"], w / 2, h / 2, w * 0.95)


def sparkle(ctx, w, h, a, cache):
    star_path(ctx, w / 2, h / 2, w * 0.48, 0.25, 4, 0.05)
    ctx.set_source(rgrad(w / 2, h / 2, 0, w * 0.5, [(0, (1, 1, 1, 1)), (0.5, (1, 0.95, 0.6, 0.9)), (1, (1, 0.8, 0.2, 0.2))]))
    ctx.fill()


def settings_piece(ctx, w, h, a, cache):
    """The pieces of a parents' settings panel: light rounded rows, radio-group backgrounds with their
    top and bottom rounded, a checkbox, radio marks and a slider."""
    kind = a["kind"]
    ink, line, accent = hexrgb("#FFFFFF"), (0.62, 0.68, 0.8, 1), hexrgb("#3D8BFF")
    if kind == "panel":
        rounded_rect(ctx, 0, 0, w, h, w * 0.12)
        rgba(ctx, hexrgb("#EEF3FB"))
        ctx.fill()
    elif kind in ("row", "radio_top", "radio_mid", "radio_bottom"):
        r = h * 0.3
        top = kind in ("row", "radio_top")
        bottom = kind in ("row", "radio_bottom")
        ctx.new_sub_path()
        ctx.move_to(r if top else 0, 2)
        ctx.line_to(w - (r if top else 0), 2)
        if top:
            ctx.arc(w - r, r + 2, r, -math.pi / 2, 0)
        ctx.line_to(w, h - (r if bottom else 0))
        if bottom:
            ctx.arc(w - r, h - r - 2, r, 0, math.pi / 2)
        ctx.line_to(r if bottom else 0, h - 2)
        if bottom:
            ctx.arc(r, h - r - 2, r, math.pi / 2, math.pi)
        ctx.line_to(0, r if top else 0)
        if top:
            ctx.arc(r, r + 2, r, math.pi, 3 * math.pi / 2)
        ctx.close_path()
        rgba(ctx, ink)
        ctx.fill_preserve()
        ctx.set_line_width(3)
        rgba(ctx, line)
        ctx.stroke()
    elif kind == "box":
        rounded_rect(ctx, w * 0.1, h * 0.1, w * 0.8, h * 0.8, w * 0.16)
        rgba(ctx, ink)
        ctx.fill_preserve()
        ctx.set_line_width(w * 0.07)
        rgba(ctx, accent)
        ctx.stroke()
    elif kind == "check":
        ctx.set_line_cap(cairo.LINE_CAP_ROUND)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.move_to(w * 0.26, h * 0.52)
        ctx.line_to(w * 0.44, h * 0.7)
        ctx.line_to(w * 0.76, h * 0.3)
        ctx.set_line_width(w * 0.13)
        rgba(ctx, accent)
        ctx.stroke()
    elif kind == "ring":
        ctx.arc(w / 2, h / 2, w * 0.38, 0, 2 * math.pi)
        rgba(ctx, ink)
        ctx.fill_preserve()
        ctx.set_line_width(w * 0.07)
        rgba(ctx, accent)
        ctx.stroke()
    elif kind == "dot":
        ctx.arc(w / 2, h / 2, w * 0.2, 0, 2 * math.pi)
        rgba(ctx, accent)
        ctx.fill()
    elif kind == "track":
        rounded_rect(ctx, 0, h * 0.3, w, h * 0.4, h * 0.2)
        rgba(ctx, line)
        ctx.fill()
    elif kind == "fill":
        rounded_rect(ctx, 0, h * 0.3, w, h * 0.4, h * 0.2)
        rgba(ctx, accent)
        ctx.fill()
    elif kind == "thumb":
        ctx.arc(w / 2, h / 2, w * 0.42, 0, 2 * math.pi)
        ctx.set_source(rgrad(w * 0.4, h * 0.35, 0, w * 0.5, [(0, lighter(accent, 0.5)), (1, accent)]))
        ctx.fill()
    else:
        raise SystemExit("assets: no settings piece %r" % kind)


# ---------------------------------------------------------------- buttons and menus

def icon(ctx, kind, cx, cy, s, cache):
    ctx.save()
    white = (1, 1, 1, 1)
    rgba(ctx, white)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    ctx.set_line_join(cairo.LINE_JOIN_ROUND)
    if kind == "home":
        ctx.move_to(cx - s * 0.5, cy)
        ctx.line_to(cx, cy - s * 0.45)
        ctx.line_to(cx + s * 0.5, cy)
        ctx.close_path()
        ctx.fill()
        ctx.rectangle(cx - s * 0.33, cy - s * 0.02, s * 0.66, s * 0.45)
        ctx.fill()
    elif kind in ("back", "left", "right", "next", "play"):
        d = -1 if kind in ("back", "left") else 1
        if kind == "play":
            art_shapes.rounded_polygon(ctx, [(cx - s * 0.3, cy - s * 0.42), (cx + s * 0.45, cy), (cx - s * 0.3, cy + s * 0.42)], s * 0.08)
            ctx.fill()
        else:
            ctx.move_to(cx - d * s * 0.4, cy)
            ctx.line_to(cx + d * s * 0.35, cy)
            ctx.move_to(cx + d * s * 0.05, cy - s * 0.32)
            ctx.line_to(cx + d * s * 0.38, cy)
            ctx.line_to(cx + d * s * 0.05, cy + s * 0.32)
            ctx.set_line_width(s * 0.17)
            ctx.stroke()
    elif kind == "reset":
        ctx.arc(cx, cy, s * 0.34, -math.pi * 0.35, math.pi * 1.45)
        ctx.set_line_width(s * 0.15)
        ctx.stroke()
        ang = -math.pi * 0.35
        px, py = cx + math.cos(ang) * s * 0.34, cy + math.sin(ang) * s * 0.34
        ctx.move_to(px + s * 0.2, py - s * 0.05)
        ctx.line_to(px - s * 0.04, py - s * 0.2)
        ctx.line_to(px - s * 0.02, py + s * 0.12)
        ctx.close_path()
        ctx.fill()
    elif kind in ("sound_on", "sound_off", "speaker"):
        ctx.move_to(cx - s * 0.45, cy - s * 0.15)
        ctx.line_to(cx - s * 0.25, cy - s * 0.15)
        ctx.line_to(cx + s * 0.05, cy - s * 0.42)
        ctx.line_to(cx + s * 0.05, cy + s * 0.42)
        ctx.line_to(cx - s * 0.25, cy + s * 0.15)
        ctx.line_to(cx - s * 0.45, cy + s * 0.15)
        ctx.close_path()
        ctx.fill()
        ctx.set_line_width(s * 0.09)
        if kind == "sound_off":
            ctx.move_to(cx + s * 0.17, cy - s * 0.2)
            ctx.line_to(cx + s * 0.47, cy + s * 0.2)
            ctx.move_to(cx + s * 0.47, cy - s * 0.2)
            ctx.line_to(cx + s * 0.17, cy + s * 0.2)
            ctx.stroke()
        else:
            for rr in (0.22, 0.38):
                ctx.arc(cx + s * 0.05, cy, s * rr, -0.8, 0.8)
                ctx.stroke()
    elif kind == "star":
        star_path(ctx, cx, cy, s * 0.45, 0.48, 5, 0.12)
        ctx.fill()
    elif kind == "grid":
        for i in range(2):
            for j in range(2):
                rounded_rect(ctx, cx - s * 0.4 + i * s * 0.44, cy - s * 0.4 + j * s * 0.44, s * 0.36, s * 0.36, s * 0.08)
        ctx.fill()
    elif kind == "gift":
        ctx.restore()
        emoji(ctx, cache, "wrapped-gift", cx, cy, s * 1.15)
        return
    ctx.restore()


def button(ctx, w, h, a, cache):
    pressed = a.get("pressed") == "1"
    c = hexrgb(a["color"])
    if pressed:
        c = darker(c, 0.12)
    inset = w * (0.08 if pressed else 0.04)
    ctx.arc(w / 2, h / 2 + w * 0.03, w / 2 - inset, 0, 2 * math.pi)
    rgba(ctx, darker(c, 0.35))
    ctx.fill()
    path = lambda cc: cc.arc(w / 2, h / 2 - (0 if pressed else w * 0.015), w / 2 - inset - w * 0.02, 0, 2 * math.pi)
    common.glossy_fill(ctx, path, c, line=w * 0.035)
    icon(ctx, a["icon"], w / 2, h / 2, w * 0.5, cache)


def pill(ctx, w, h, a, cache):
    c = hexrgb(a["color"])
    glossy_rect(ctx, 6, 6, w - 12, h - 12, h / 2, c, line=6)
    common.text(ctx, a["text"], w / 2, h / 2, h * 0.5, color=(1, 1, 1, 1), outline=darker(c, 0.4), outline_width=5)


def popup(ctx, w, h, a, cache):
    rounded_rect(ctx, 10, 10, w - 20, h - 20, 60)
    ctx.set_source(vgrad(0, h, [(0, hexrgb("#FFFFFF")), (1, hexrgb("#FFF0D6"))]))
    ctx.fill_preserve()
    ctx.set_line_width(14)
    rgba(ctx, hexrgb("#FF9F1C"))
    ctx.stroke()


def elastic_string(ctx, w, h, a, cache):
    ctx.rectangle(w * 0.3, 0, w * 0.4, h)
    ctx.set_source(vgrad(0, h, [(0, hexrgb("#FFFFFF")), (1, hexrgb("#DDE3EE"))]))
    ctx.fill()
    ctx.rectangle(w * 0.3, 0, w * 0.1, h)
    ctx.set_source_rgba(0.6, 0.65, 0.75, 0.8)
    ctx.fill()


def game_button(ctx, w, h, a, cache):
    c = hexrgb(a["color"])
    rounded_rect(ctx, 14, 24, w - 28, h - 28, 70)
    rgba(ctx, darker(c, 0.35))
    ctx.fill()
    glossy_rect(ctx, 14, 10, w - 28, h - 34, 70, c, line=8)
    ctx.arc(w / 2, h * 0.47, w * 0.34, 0, 2 * math.pi)
    ctx.set_source_rgba(1, 1, 1, 0.9)
    ctx.fill()
    emoji(ctx, cache, a["emoji"], w / 2, h * 0.47, w * 0.5)


def app_icon(ctx, w, h, a, cache):
    # Proportions of the 180-pixel sheet icon, kept at the desktop icon sizes (16 to 512 pixels).
    c = hexrgb(a["color"])
    k = w / 180
    glossy_rect(ctx, 6 * k, 6 * k, w - 12 * k, h - 12 * k, 40 * k, c, line=6 * k)
    emoji(ctx, cache, a["emoji"], w / 2, h / 2, w * 0.62)


def hanging_shape(ctx, w, h, a, cache):
    """A start-menu shape with a little ring on top where its string is tied."""
    ctx.arc(w / 2, h * 0.07, w * 0.05, 0, 2 * math.pi)
    ctx.set_line_width(w * 0.025)
    rgba(ctx, hexrgb("#FFFFFF"))
    ctx.stroke()
    ctx.save()
    art_shapes.draw_shape(ctx, a["shape"], w * 0.9, cx=w / 2, cy=h * 0.56)
    ctx.restore()
    # a friendly face
    cx, cy = w / 2, h * 0.6
    for ex in (cx - w * 0.1, cx + w * 0.1):
        ctx.arc(ex, cy - h * 0.03, w * 0.035, 0, 2 * math.pi)
        rgba(ctx, hexrgb("#2B2B3A"))
        ctx.fill()
    ctx.arc(cx, cy + h * 0.02, w * 0.08, 0.15 * math.pi, 0.85 * math.pi)
    ctx.set_line_width(w * 0.025)
    ctx.set_line_cap(cairo.LINE_CAP_ROUND)
    rgba(ctx, hexrgb("#2B2B3A"))
    ctx.stroke()


def wheel_shape(ctx, w, h, a, cache):
    art_shapes.draw_shape(ctx, a["shape"], w, margin=0.06)


def shape_button(ctx, w, h, a, cache):
    rounded_rect(ctx, 8, 16, w - 16, h - 20, 44)
    rgba(ctx, hexrgb("#C9D6EA"))
    ctx.fill()
    rounded_rect(ctx, 8, 6, w - 16, h - 22, 44)
    ctx.set_source(vgrad(0, h, [(0, hexrgb("#FFFFFF")), (1, hexrgb("#E8F0FB"))]))
    ctx.fill_preserve()
    ctx.set_line_width(6)
    rgba(ctx, hexrgb("#9FB3D1"))
    ctx.stroke()
    ctx.save()
    art_shapes.draw_shape(ctx, a["shape"], w * 0.74, cx=w / 2, cy=h * 0.46)
    ctx.restore()


def light(ctx, w, h, a, cache):
    cx, cy = w / 2, h / 2
    for i in range(16):
        ang = i * 2 * math.pi / 16
        ctx.move_to(cx, cy)
        ctx.arc(cx, cy, w / 2, ang - 0.09, ang + 0.09)
        ctx.close_path()
    ctx.set_source(rgrad(cx, cy, 0, w / 2, [(0, (1, 0.97, 0.7, 0.9)), (1, (1, 0.9, 0.4, 0))]))
    ctx.fill()
    ctx.arc(cx, cy, w * 0.3, 0, 2 * math.pi)
    ctx.set_source(rgrad(cx, cy, 0, w * 0.3, [(0, (1, 1, 0.9, 0.9)), (1, (1, 1, 0.8, 0))]))
    ctx.fill()


def gift_part(ctx, w, h, a, cache):
    c = hexrgb(a["color"])
    ribbon = hexrgb("#FF4D6D") if a["color"] != "#FF4D6D" else hexrgb("#3D8BFF")
    part = a["part"]
    if part in ("back", "front"):
        glossy_rect(ctx, 6, 6, w - 12, h - 12, 16, darker(c, 0.15) if part == "back" else c, line=6)
        if part == "front":
            ctx.rectangle(w / 2 - w * 0.08, 6, w * 0.16, h - 12)
            rgba(ctx, ribbon)
            ctx.fill()
    elif part == "lid":
        glossy_rect(ctx, 6, 6, w - 12, h - 12, 18, lighter(c, 0.1), line=6)
        ctx.rectangle(w / 2 - w * 0.075, 6, w * 0.15, h - 12)
        rgba(ctx, ribbon)
        ctx.fill()
    else:
        for side in (-1, 1):
            ctx.save()
            ctx.translate(w / 2 + side * w * 0.22, h * 0.45)
            ctx.scale(w * 0.24, h * 0.32)
            ctx.arc(0, 0, 1, 0, 2 * math.pi)
            ctx.restore()
            rgba(ctx, ribbon)
            ctx.fill_preserve()
            ctx.set_line_width(5)
            rgba(ctx, darker(ribbon, 0.3))
            ctx.stroke()
        ctx.arc(w / 2, h * 0.55, h * 0.2, 0, 2 * math.pi)
        rgba(ctx, darker(ribbon, 0.1))
        ctx.fill()


def toy_shadow(ctx, w, h, a, cache):
    ctx.save()
    ctx.translate(w / 2, h / 2)
    ctx.scale(w / 2, h / 2)
    ctx.arc(0, 0, 1, 0, 2 * math.pi)
    ctx.restore()
    ctx.set_source(rgrad(w / 2, h / 2, 0, w / 2, [(0, (0, 0, 0, 0.35)), (1, (0, 0, 0, 0))]))
    ctx.fill()


def emoji_picture(ctx, w, h, a, cache):
    emoji(ctx, cache, a["emoji"], w / 2, h / 2, min(w, h))


def letter(ctx, w, h, a, cache):
    rnd = random.Random(a["text"])
    c = hexrgb(rnd.choice(list(art_shapes.COLORS.values())))
    common.text(ctx, a["text"], w / 2, h / 2, h * 0.72, color=c, outline=(1, 1, 1, 1), outline_width=h * 0.06)


RECIPES = {
    "settings_piece": settings_piece,
    "background": background, "find_room": find_room, "room": room, "splash": splash, "loading": loading,
    "caption": caption, "title": title, "robot_body": robot_body, "robot_head": robot_head, "loader": loader,
    "lever_base": lever_base, "lever_handle": lever_handle, "robot_glass": robot_glass, "box": box,
    "scanner": scanner, "belt": belt, "conveyor_frame": conveyor_frame, "hotspots": hotspots,
    "ferris_wheel": ferris_wheel, "wheel_stand": wheel_stand, "cabin_line": cabin_line, "cabin": cabin,
    "wagon": wagon, "locomotive": locomotive, "train_wheel": train_wheel, "speedline": speedline, "rails": rails,
    "card": card, "progress_star": progress_star, "segment": segment, "balloon": balloon, "digit": digit,
    "word": word, "hand": hand, "sparkle": sparkle, "button": button, "pill": pill, "popup": popup,
    "string": elastic_string, "game_button": game_button, "app_icon": app_icon, "hanging_shape": hanging_shape,
    "wheel_shape": wheel_shape, "shape_button": shape_button, "light": light, "gift_part": gift_part,
    "toy_shadow": toy_shadow, "emoji": emoji_picture, "letter": letter,
}


def draw(task):
    a = task["args"]
    s, ctx = common.surface(a["w"], a["h"])
    RECIPES[a["recipe"]](ctx, a["w"], a["h"], a["params"], task["cache"])
    common.save_png(s, task["outputs"][0])


def rows():
    """The table's rows plus the pictures that follow from the catalogue and the toys table."""
    out = list(common.read_table(TABLE))
    shapes = list(common.catalogue()["shapes"])
    for sh in shapes:
        out.append({"resource": "Art/SortGame/FerrisWheel#" + sh, "recipe": "wheel_shape", "width": "200",
                    "height": "200", "args": "shape=" + sh})
        out.append({"resource": "Art/IdentifyGame/ShapeButtons#" + sh, "recipe": "shape_button", "width": "240",
                    "height": "240", "args": "shape=" + sh})
        out.append({"resource": "Art/StartMenu/StartMenu#" + sh, "recipe": "hanging_shape", "width": "260",
                    "height": "290", "args": "shape=" + sh})
    for toy in common.read_table(TOYS):
        out.append({"resource": "Art/Rewards/Toys#" + toy["sprite"], "recipe": "emoji", "width": "256",
                    "height": "256", "args": "emoji=" + toy["emoji"]})
    for ch in string_letters():
        out.append({"resource": "Art/Letters/Lowercase/" + ch, "recipe": "letter", "width": "256", "height": "256",
                    "args": "text=" + ch})
        out.append({"resource": "Art/Letters/Uppercase/" + ch, "recipe": "letter", "width": "256", "height": "256",
                    "args": "text=" + ch.upper()})
    return out


def string_letters():
    return list(string.ascii_lowercase)


def tasks(env, _previous):
    out = []
    for r in rows():
        res = r["resource"]
        args = {"recipe": r["recipe"], "w": int(r["width"]), "h": int(r["height"]), "params": parse_args(r["args"])}
        if r["recipe"] not in RECIPES:
            raise SystemExit("assets: no drawing %r for %s" % (r["recipe"], res))
        inputs = [FIND_PLACES] if r["recipe"] == "find_room" else []
        task = {"id": "decor/" + res, "fn": "art_decor.draw", "args": args, "inputs": inputs,
                "uses": ["art_shapes"], "cost": 5 if args["w"] * args["h"] > 1e6 else 1}
        if "#" in res:
            atlas, sprite = res.split("#")
            task.update(atlas=atlas, sprite=sprite,
                        outputs=[art_objects.sprite_path(env["cache"], atlas, sprite)])
            if r["recipe"] == "string":
                task["border"] = [0, 16, 0, 16]
            elif "slice" in args["params"]:
                edge = int(args["params"]["slice"])
                task["border"] = [edge, edge, edge, edge]
        else:
            task["outputs"] = [os.path.join(env["out"], res + ".png")]
        out.append(task)
    return out
