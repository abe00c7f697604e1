#!/usr/bin/env python3
"""Lays out a finished Resources/ for the two other load types of the game.

    packed.py --resources BUILD/Resources --bytes BUILD/Resources-bytes --streaming BUILD/Resources-streaming

Packed bytes (--bytes): every picture is also stored as a byte resource, "x.png" as "x.png.bytes", beside its
description "x.png.meta"; the game's packed-bytes loader decodes it on request.

Streaming assets (--streaming): every resource is also packed into asset bundles in StreamingAssets/, one
bundle per top-level folder ("art.bundle", "sounds.bundle", ...) and "root.bundle" for the files at the top,
under the full name "assets/resources/" + its path in lower case; a picture's description travels with it.
Within a bundle the names are ordered so that a name comes before every longer name that it begins with
(after its ending is taken off), because the loader serves the first name that a request is a prefix of.

Both layouts keep the plain files too, as hard links (copies where links are not possible): the scene
builders read picture sizes and atlases straight from the folder, as an editor bakes them into a scene. So
the layouts cost little disk, and they are made only when asked for (cmake target resources_load_types),
not by every build. A layout is redone only when Resources/ changed since it was made.
"""

import argparse
import os
import shutil
import struct
import sys
import zlib

PICTURE_ENDINGS = (".png", ".jpg", ".jpeg", ".bmp", ".tga")
MAGIC = b"SHPBNDL1"
VERSION = 1
HEADER_SIZE = 24
STAMP = ".layout-stamp"


def resource_files(resources):
    """Every file below `resources` as a path relative to it with "/" separators, sorted."""
    found = []
    for root, dirs, files in os.walk(resources):
        dirs.sort()
        for fn in files:
            rel = os.path.relpath(os.path.join(root, fn), resources).replace(os.sep, "/")
            if not rel.startswith("."):
                found.append(rel)
    return sorted(found)


def is_picture(rel):
    return rel.lower().endswith(PICTURE_ENDINGS)


def fingerprint(resources, files):
    """Changes whenever a file of Resources/ is added, removed or rewritten."""
    h = zlib.crc32(b"")
    for rel in files:
        st = os.stat(os.path.join(resources, rel))
        h = zlib.crc32(("%s %d %d\n" % (rel, st.st_size, st.st_mtime_ns)).encode(), h)
    return "%08x %d" % (h, len(files))


def up_to_date(out, stamp):
    p = os.path.join(out, STAMP)
    return os.path.exists(p) and open(p).read() == stamp


def link(src, dst):
    os.makedirs(os.path.dirname(dst), exist_ok=True)
    if os.path.lexists(dst):
        os.unlink(dst)
    try:
        os.link(src, dst)
    except OSError:
        shutil.copy2(src, dst)


def mirror(resources, files, out):
    """`out` holds exactly the files of Resources/ (linked) plus what the caller adds afterwards."""
    if os.path.isdir(out):
        shutil.rmtree(out)
    for rel in files:
        link(os.path.join(resources, rel), os.path.join(out, rel))


def lay_out_bytes(resources, files, out):
    mirror(resources, files, out)
    count = 0
    for rel in files:
        if is_picture(rel):
            link(os.path.join(resources, rel), os.path.join(out, rel + ".bytes"))
            count += 1
    return count


def bundle_order(name):
    """Sort key: the name without its ending first, so that "sun.png" precedes "sun-big.png"."""
    stem, dot, ending = name.rpartition(".")
    if not dot or "/" in ending:
        stem, ending = name, ""
    return (stem.encode(), ending.encode())


def bundle_bytes(bundle_name, entries):
    """The bundle file (layout in engine/resources/BundleArchive.h) of (full name, data, meta) entries."""
    names = [n.encode() for n, _, _ in entries]
    if len(set(names)) != len(names) or any(not n or len(n) > 0xFFFF for n in names):
        raise ValueError("bundle %s: names must be unique, not empty and short" % bundle_name)
    table_size = 2 + len(bundle_name.encode()) + sum(2 + len(n) + 2 * 20 for n in names)
    table = bytearray(struct.pack("<H", len(bundle_name.encode())) + bundle_name.encode())
    offset = HEADER_SIZE + table_size
    for (name, data, meta), encoded in zip(entries, names):
        table += struct.pack("<H", len(encoded)) + encoded
        table += struct.pack("<QQI", offset, len(data), zlib.crc32(data))
        offset += len(data)
        table += struct.pack("<QQI", offset, len(meta), zlib.crc32(meta))
        offset += len(meta)
    assert len(table) == table_size
    header = MAGIC + struct.pack("<IIII", VERSION, len(entries), table_size, zlib.crc32(bytes(table)))
    body = b"".join(data + meta for _, data, meta in entries)
    return header + bytes(table) + body


def lay_out_streaming(resources, files, out):
    mirror(resources, files, out)
    present = set(files)
    groups = {}
    for rel in files:
        if rel.endswith(".meta") and rel[: -len(".meta")] in present and is_picture(rel[: -len(".meta")]):
            continue  # travels with its picture
        top = rel.split("/", 1)[0].lower() if "/" in rel else "root"
        groups.setdefault(top, []).append(rel)
    folder = os.path.join(out, "StreamingAssets")
    os.makedirs(folder, exist_ok=True)
    written = []
    for group, rels in sorted(groups.items()):
        entries = []
        for rel in rels:
            with open(os.path.join(resources, rel), "rb") as f:
                data = f.read()
            meta = b""
            if is_picture(rel) and rel + ".meta" in present:
                with open(os.path.join(resources, rel + ".meta"), "rb") as f:
                    meta = f.read()
            entries.append(("assets/resources/" + rel.lower(), data, meta))
        entries.sort(key=lambda e: bundle_order(e[0]))
        path = os.path.join(folder, group + ".bundle")
        tmp = path + ".tmp"
        with open(tmp, "wb") as f:
            f.write(bundle_bytes(group, entries))
        os.replace(tmp, path)
        written.append(group + ".bundle")
    return written


def main(argv=None):
    ap = argparse.ArgumentParser()
    ap.add_argument("--resources", required=True)
    ap.add_argument("--bytes", default=None, help="folder for the packed-bytes layout")
    ap.add_argument("--streaming", default=None, help="folder for the streaming-assets layout")
    opts = ap.parse_args(argv)
    resources = os.path.abspath(opts.resources)
    if not os.path.isdir(resources):
        sys.exit("packed: no resources folder at " + resources)
    files = resource_files(resources)
    stamp = fingerprint(resources, files)
    for kind, out, lay_out in (("bytes", opts.bytes, lay_out_bytes), ("streaming", opts.streaming, lay_out_streaming)):
        if not out:
            continue
        out = os.path.abspath(out)
        if up_to_date(out, stamp):
            print("assets: %s layout up to date" % kind)
            continue
        made = lay_out(resources, files, out)
        with open(os.path.join(out, STAMP), "w") as f:
            f.write(stamp)
        what = "%d byte resources" % made if kind == "bytes" else "bundles " + ", ".join(made)
        print("assets: %s layout in %s (%s)" % (kind, out, what))


if __name__ == "__main__":
    main()
