"""Sprite sheets: the sprites that other modules draw are packed into one picture per atlas, with a
description beside it (PATH.png.meta) in the layout that the resource loaders read."""

import os

import cairo

import common

PAD = 2
WIDTHS = (256, 512, 768, 1024, 1536, 2048, 3072, 4096)


def pack(sizes, width):
    """Shelf packing, tallest first. Returns (positions by index, height) or None when a sprite is too wide."""
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    x = y = shelf = 0
    pos = {}
    for i in order:
        w, h = sizes[i][0] + PAD * 2, sizes[i][1] + PAD * 2
        if w > width:
            return None
        if x + w > width:
            y += shelf
            x = shelf = 0
        pos[i] = (x + PAD, y + PAD)
        x += w
        shelf = max(shelf, h)
    return pos, y + shelf


def meta_text(atlas, entries, width, height):
    lines = [
        "# Sprite sheet %s.png (%d x %d), written by the asset pipeline." % (atlas, width, height),
        "# Rectangles are pixels of the picture, origin at its bottom-left corner, y growing upwards.",
        "TextureImporter:",
        "  spritePixelsToUnits: 100",
        "  textureSettings:",
        "    wrapMode: 1",
        "  spriteSheet:",
        "    sprites:",
    ]
    for name, x, y, w, h in entries:
        lines += [
            "    - name: " + name,
            "      rect:",
            "        serializedVersion: 2",
            "        x: %d" % x,
            "        y: %d" % (height - y - h),
            "        width: %d" % w,
            "        height: %d" % h,
            "      pivot: {x: 0.5, y: 0.5}",
        ]
    return "\n".join(lines) + "\n"


def build(task):
    names = task["args"]["names"]
    pictures = [cairo.ImageSurface.create_from_png(p) for p in task["inputs"]]
    sizes = [(p.get_width(), p.get_height()) for p in pictures]
    best = None
    for width in WIDTHS:
        r = pack(sizes, width)
        if r is None:
            continue
        pos, height = r
        used = max(pos[i][0] + sizes[i][0] + PAD for i in pos)
        area = used * height
        if best is None or area < best[0] * 0.97:
            best = (area, used, height, pos)
    _, width, height, pos = best
    s, ctx = common.surface(width, height)
    entries = []
    for i, pic in enumerate(pictures):
        x, y = pos[i]
        ctx.set_source_surface(pic, x, y)
        ctx.paint()
        entries.append((names[i], x, y, sizes[i][0], sizes[i][1]))
    png, meta = task["outputs"]
    common.save_png(s, png)
    common.write_atomic(meta, meta_text(task["args"]["atlas"], entries, width, height).encode("utf-8"))


def tasks(env, previous):
    atlases = {}
    for t in previous:
        if "atlas" in t:
            atlases.setdefault(t["atlas"], []).append(t)
    out = []
    for atlas, sprites in sorted(atlases.items()):
        names = [t["sprite"] for t in sprites]
        if len(names) != len(set(names)):
            raise SystemExit("assets: the atlas %s has two sprites of one name" % atlas)
        png = os.path.join(env["out"], atlas + ".png")
        out.append({"id": "atlas/" + atlas, "fn": "atlas.build", "phase": 1, "cost": len(names),
                    "args": {"atlas": atlas, "names": names},
                    "inputs": [t["outputs"][0] for t in sprites],
                    "outputs": [png, png + ".meta"]})
    return out
