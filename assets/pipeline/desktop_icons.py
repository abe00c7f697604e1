#!/usr/bin/env python3
"""The game's desktop icon in the hicolor theme's sizes: the game's emblem, which is also its window icon
(the row "Art/Common/emblem" of art/pictures.tsv), drawn anew at every size so that small icons stay
sharp and large ones are not blown up.

    desktop_icons.py --cache BUILD/asset-cache --out BUILD/icons --name ICON_NAME --sizes 16,32,...

writes OUT/hicolor/NxN/apps/ICON_NAME.png for every size.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import art_decor  # noqa: E402
import build  # noqa: E402
import common  # noqa: E402

EMBLEM = "Art/Common/emblem"


def emblem_row():
    for r in art_decor.rows():
        if r["resource"] == EMBLEM:
            return r
    sys.exit("desktop_icons: art/pictures.tsv has no row " + EMBLEM)


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--cache", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--name", required=True)
    ap.add_argument("--sizes", required=True, help="comma-separated sizes in pixels")
    opts = ap.parse_args()
    cache = os.path.abspath(opts.cache)
    build.fetch_emoji(cache)
    row = emblem_row()
    params = art_decor.parse_args(row["args"])
    draw = art_decor.RECIPES[row["recipe"]]
    for size in [int(s) for s in opts.sizes.split(",")]:
        surface, ctx = common.surface(size, size)
        draw(ctx, size, size, params, cache)
        common.save_png(surface, os.path.join(opts.out, "hicolor", "%dx%d" % (size, size), "apps", opts.name + ".png"))


if __name__ == "__main__":
    main()
