"""The everyday objects of the catalogue, from the Noto emoji set and our own SVG drawings."""

import os

import cairo

import art_shapes
import common

TABLE = os.path.join(common.ART, "objects.tsv")
HIDING_ATLAS = "Art/FindGame/HidingPlaces"


def objects():
    return {row["name"]: row for row in common.read_table(TABLE)}


def sprite_path(cache, atlas, name):
    return os.path.join(cache, "sprites", atlas, name + ".png")


def object_surface(cache, row, px):
    src = row["source"]
    kind, _, rest = src.partition(":")
    transform = row.get("transform") or None
    if kind == "emoji":
        return common.render_svg(common.svg_doc(common.emoji_body(cache, rest), transform=transform), px)
    if kind == "svg":
        with open(os.path.join(common.ART, "objects", rest + ".svg"), encoding="utf-8") as f:
            svg = f.read()
        return common.render_svg(svg, px)
    if kind == "clip":
        emoji, shape = rest.split(":")
        # Render larger than needed so that the cut-out shows the emoji's texture, not its round edge.
        big = common.render_svg(common.svg_doc(common.emoji_body(cache, emoji),
                                               transform="translate(64 64) scale(1.25) translate(-64 -64)"), px)
        s, ctx = common.surface(px, px)
        path = art_shapes.fitted_path(shape, px, margin=0.07)
        common.soft_shadow(ctx, path, (0.25, 0.12, 0.02, 0.25), spread=px * 0.01, steps=4)
        ctx.save()
        path(ctx)
        ctx.clip()
        ctx.set_source_surface(big, 0, 0)
        ctx.paint()
        ctx.restore()
        path(ctx)
        ctx.set_line_width(px * 0.03)
        ctx.set_line_join(cairo.LINE_JOIN_ROUND)
        ctx.set_source_rgba(0.55, 0.3, 0.1, 0.85)
        ctx.stroke()
        return s
    raise ValueError("unknown object source " + src)


def object_picture(task):
    a = task["args"]
    src = object_surface(task["cache"], a["row"], a["px"])
    common.save_png(src, task["outputs"][0])


def tasks(env, _previous):
    cat = common.catalogue()
    table = objects()
    out = []
    seen = set()
    black = set(cat["blackList"])
    svg_inputs = lambda row: ([os.path.join(common.ART, "objects", row["source"][4:] + ".svg")]
                              if row["source"].startswith("svg:") else [])
    for shape, names in cat["shapes"].items():
        for name in names:
            if name in seen:
                continue
            seen.add(name)
            if name not in table:
                raise SystemExit("assets: the object %r of the catalogue has no row in %s" % (name, TABLE))
            row = table[name]
            for size_name, px in common.SIZES.items():
                out.append({"id": "object/%s/%s" % (size_name, name), "fn": "art_objects.object_picture",
                            "args": {"row": row, "px": px}, "inputs": svg_inputs(row), "uses": ["art_shapes"],
                            "outputs": [os.path.join(env["out"], "Art", "Shapes", size_name + "_percents", name + ".png")]})
            if name not in black:
                out.append({"id": "object/small/" + name, "fn": "art_objects.object_picture",
                            "args": {"row": row, "px": common.SMALL}, "inputs": svg_inputs(row), "uses": ["art_shapes"],
                            "atlas": HIDING_ATLAS, "sprite": name + "_small",
                            "outputs": [sprite_path(env["cache"], HIDING_ATLAS, name + "_small")]})
    return out
