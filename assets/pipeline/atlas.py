"""Sprite sheets: the sprites that other modules draw are packed into one picture per atlas (PATH.png)
with two descriptions beside it: PATH.sheet.json, which the engine's resources folder reads, and
PATH.png.meta in the YAML-like layout that the packed-bytes loader reads. Both give rectangles in
pixels with the origin at the picture's bottom-left corner."""

import json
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


def sheet_json(entries, height, borders):
    sprites = []
    for name, x, y, w, h in entries:
        sprite = {"name": name, "rect": [x, height - y - h, w, h], "pivot": [0.5, 0.5]}
        if borders.get(name):
            sprite["border"] = borders[name]
        sprites.append(sprite)
    lines = ",\n".join("    " + json.dumps(sp) for sp in sprites)
    return ('{\n  "pixelsPerUnit": 100,\n  "wrapMode": "Clamp",\n  "filterMode": "Bilinear",\n  "sprites": [\n'
            + lines + "\n  ]\n}\n")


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
        # The squarest sheet wins: textures far taller than wide waste the renderer's limits.
        score = (max(used, height), used * height)
        if best is None or score < best[0]:
            best = (score, used, height, pos)
    _, width, height, pos = best
    s, ctx = common.surface(width, height)
    entries = []
    for i, pic in enumerate(pictures):
        x, y = pos[i]
        ctx.set_source_surface(pic, x, y)
        ctx.paint()
        entries.append((names[i], x, y, sizes[i][0], sizes[i][1]))
    png, meta, sheet = task["outputs"]
    common.save_png(s, png)
    common.write_atomic(meta, meta_text(task["args"]["atlas"], entries, width, height).encode("utf-8"))
    common.write_atomic(sheet, sheet_json(entries, height, task["args"].get("borders", {})).encode("utf-8"))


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
                    "args": {"atlas": atlas, "names": names,
                             "borders": {t["sprite"]: t["border"] for t in sprites if t.get("border")}},
                    "inputs": [t["outputs"][0] for t in sprites],
                    "outputs": [png, png + ".meta", os.path.join(env["out"], atlas + ".sheet.json")]})
    return out
