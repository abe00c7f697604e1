"""One PNG that shows every generated picture and sprite with its resource name, grouped by folder."""

import os

import cairo

import common

CELL_W, CELL_H, THUMB = 150, 172, 128
COLS = 20


def _checker(ctx, x, y, w, h):
    ctx.save()
    ctx.rectangle(x, y, w, h)
    ctx.clip()
    step = 8
    for j in range(0, int(h) + step, step):
        for i in range(0, int(w) + step, step):
            ctx.set_source_rgb(*((0.86, 0.86, 0.88) if (i // step + j // step) % 2 else (0.95, 0.95, 0.96)))
            ctx.rectangle(x + i, y + j, step, step)
            ctx.fill()
    ctx.restore()


def _label(ctx, s, x, y, w):
    ctx.select_font_face("DejaVu Sans", cairo.FONT_SLANT_NORMAL, cairo.FONT_WEIGHT_NORMAL)
    size = 11.0
    ctx.set_font_size(size)
    while ctx.text_extents(s)[2] > w and size > 7:
        size -= 0.5
        ctx.set_font_size(size)
    if ctx.text_extents(s)[2] > w:
        s = "…" + s[-int(len(s) * w / ctx.text_extents(s)[2]) + 2:]
    ext = ctx.text_extents(s)
    ctx.move_to(x + (w - ext[2]) / 2 - ext[0], y)
    ctx.set_source_rgb(0.1, 0.1, 0.15)
    ctx.show_text(s)


def build(task):
    items = task["args"]["items"]  # [group, label, path]
    groups = []
    for g, label, path in items:
        if not groups or groups[-1][0] != g:
            groups.append((g, []))
        groups[-1][1].append((label, path))
    rows = sum(1 + (len(v) + COLS - 1) // COLS for _, v in groups)
    height = 90 + rows * CELL_H - sum(CELL_H - 40 for _ in groups)
    width = COLS * CELL_W + 20
    s, ctx = common.surface(width, height)
    ctx.set_source_rgb(1, 1, 1)
    ctx.paint()
    common.text(ctx, "Resources/ — %d pictures and sprites" % len(items), 20, 40, 30,
                color=(0.15, 0.15, 0.3, 1), anchor="left")
    y = 70
    for g, entries in groups:
        common.text(ctx, g, 20, y + 20, 20, color=(0.2, 0.3, 0.6, 1), anchor="left")
        y += 40
        for i, (label, path) in enumerate(entries):
            cx = 10 + (i % COLS) * CELL_W
            cy = y + (i // COLS) * CELL_H
            _checker(ctx, cx + (CELL_W - THUMB) / 2, cy, THUMB, THUMB)
            pic = cairo.ImageSurface.create_from_png(path)
            pw, ph = pic.get_width(), pic.get_height()
            k = min(THUMB / pw, THUMB / ph)
            ctx.save()
            ctx.translate(cx + CELL_W / 2 - pw * k / 2, cy + THUMB / 2 - ph * k / 2)
            ctx.scale(k, k)
            ctx.set_source_surface(pic, 0, 0)
            ctx.get_source().set_filter(cairo.FILTER_GOOD)
            ctx.paint()
            ctx.restore()
            _label(ctx, label, cx + 3, cy + THUMB + 16, CELL_W - 6)
            _label(ctx, "%dx%d" % (pw, ph), cx + 3, cy + THUMB + 32, CELL_W - 6)
        y += ((len(entries) + COLS - 1) // COLS) * CELL_H
    common.save_png(s, task["outputs"][0])


def tasks(env, previous):
    if not env.get("contact_sheet"):
        return []
    items = []
    for t in previous:
        if "atlas" in t:
            items.append(("%s (sprite sheet)" % t["atlas"], t["sprite"], t["outputs"][0]))
            continue
        for p in t["outputs"]:
            if p.endswith(".png") and p.startswith(env["out"]) and not t["id"].startswith("atlas/"):
                rel = os.path.relpath(p, env["out"])[:-4]
                items.append((os.path.dirname(rel), os.path.basename(rel), p))
    items.sort(key=lambda it: (it[0], it[1]))
    return [{"id": "contact-sheet", "fn": "contact_sheet.build", "phase": 2, "cost": 50,
             "args": {"items": [[g, l, p] for g, l, p in items]},
             "inputs": [p for _, _, p in items], "outputs": [env["contact_sheet"]]}]
