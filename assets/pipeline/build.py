#!/usr/bin/env python3
"""Generates Resources/ from the sources under assets/.

Every output is made by one task. A task is redone only when its key changes: the key covers the task's
parameters, the source of the module that makes it and the contents of its input files. Files in the
output folder that no task makes any more are removed, so Resources/ never keeps a stale name.

    build.py --out BUILD/Resources --cache BUILD/asset-cache [--jobs N] [--contact-sheet FILE]
             [--bytes-out BUILD/Resources-bytes] [--streaming-out BUILD/Resources-streaming]

The last two also lay out the folder for the packed-bytes and streaming-assets load types (packed.py).
"""

import argparse
import hashlib
import importlib
import json
import os
import subprocess
import sys
import tarfile
import time
import traceback
from concurrent.futures import ProcessPoolExecutor, as_completed

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import common  # noqa: E402

HELPERS = ["audio"]
MODULES = ["data_files", "art_shapes", "art_objects", "art_decor", "voice", "effects", "music", "atlas", "contact_sheet"]

_file_hashes = {}


def file_hash(path):
    st = os.stat(path)
    key = (path, st.st_mtime_ns, st.st_size)
    h = _file_hashes.get(key)
    if h is None:
        with open(path, "rb") as f:
            h = hashlib.sha256(f.read()).hexdigest()
        _file_hashes[key] = h
    return h


def task_key(task, module_hashes):
    mod = task["fn"].split(".")[0]
    parts = {
        "fn": task["fn"],
        "args": task.get("args", {}),
        "code": [module_hashes[mod], module_hashes["common"]] + [module_hashes[m] for m in task.get("uses", [])],
        "inputs": [(os.path.relpath(p, common.ASSETS), file_hash(p)) for p in task.get("inputs", [])],
        "outputs": [os.path.basename(p) for p in task["outputs"]],
    }
    return hashlib.sha256(json.dumps(parts, sort_keys=True).encode()).hexdigest()


def run_task(task):
    mod, fn = task["fn"].split(".")
    start = time.time()
    try:
        getattr(importlib.import_module(mod), fn)(task)
    except Exception:  # reported by the parent with the task's name
        return task["id"], traceback.format_exc(), time.time() - start
    missing = [p for p in task["outputs"] if not os.path.exists(p)]
    if missing:
        return task["id"], "did not write " + ", ".join(missing), time.time() - start
    return task["id"], None, time.time() - start


def fetch_emoji(cache):
    """The Noto emoji set as SVG bodies, from the npm registry, unpacked into the cache."""
    target = os.path.join(cache, "noto")
    icons = os.path.join(target, "package", "icons.json")
    if os.path.exists(icons):
        return
    os.makedirs(target, exist_ok=True)
    pkg = "@iconify-json/noto@" + common.NOTO_VERSION
    print("assets: fetching " + pkg, flush=True)
    out = subprocess.run(["npm", "pack", pkg, "--silent", "--pack-destination", target],
                         check=True, capture_output=True, text=True).stdout.strip().splitlines()[-1]
    with tarfile.open(os.path.join(target, out)) as tar:
        tar.extractall(target, filter="data") if hasattr(tarfile, "data_filter") else tar.extractall(target)
    os.unlink(os.path.join(target, out))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", required=True)
    ap.add_argument("--cache", required=True)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--contact-sheet", default=None)
    ap.add_argument("--list", action="store_true", help="print every output path and exit")
    ap.add_argument("--bytes-out", default=None, help="also lay out Resources/ for the packed-bytes load type")
    ap.add_argument("--streaming-out", default=None, help="also lay out Resources/ for the streaming-assets load type")
    opts = ap.parse_args()
    out = os.path.abspath(opts.out)
    cache = os.path.abspath(opts.cache)
    os.makedirs(out, exist_ok=True)
    os.makedirs(cache, exist_ok=True)
    t0 = time.time()
    fetch_emoji(cache)

    env = {"out": out, "cache": cache,
           "contact_sheet": os.path.abspath(opts.contact_sheet) if opts.contact_sheet else None}
    module_hashes = {m: file_hash(os.path.join(common.ASSETS, "pipeline", m + ".py")) for m in ["common"] + HELPERS}
    tasks = []
    for name in MODULES:
        module_hashes[name] = file_hash(os.path.join(common.ASSETS, "pipeline", name + ".py"))
        mod = importlib.import_module(name)
        for t in mod.tasks(env, tasks):
            t.setdefault("phase", 0)
            t["cache"] = cache
            t["out"] = out
            tasks.append(t)
    ids = [t["id"] for t in tasks]
    if len(ids) != len(set(ids)):
        dup = sorted({i for i in ids if ids.count(i) > 1})
        sys.exit("assets: duplicate task ids: " + ", ".join(dup))
    if opts.list:
        for t in tasks:
            for p in t["outputs"]:
                print(os.path.relpath(p, out) if p.startswith(out) else p)
        return

    manifest_path = os.path.join(cache, "manifest.json")
    manifest = common.load_json(manifest_path) if os.path.exists(manifest_path) else {}
    done = 0
    failed = []
    with ProcessPoolExecutor(max_workers=max(1, opts.jobs)) as pool:
        for phase in sorted({t["phase"] for t in tasks}):
            todo = []
            for t in (t for t in tasks if t["phase"] == phase):
                t["key"] = task_key(t, module_hashes)
                if manifest.get(t["id"]) == t["key"] and all(os.path.exists(p) for p in t["outputs"]):
                    continue
                todo.append(t)
            # Long tasks first, so that the pool does not wait on one straggler at the end.
            todo.sort(key=lambda t: -t.get("cost", 1))
            futures = {pool.submit(run_task, t): t for t in todo}
            for f in as_completed(futures):
                t = futures[f]
                tid, err, secs = f.result()
                if err:
                    failed.append(tid)
                    print("assets: FAILED %s\n%s" % (tid, err), file=sys.stderr, flush=True)
                    manifest.pop(tid, None)
                else:
                    manifest[tid] = t["key"]
                    done += 1
            common.write_atomic(manifest_path, json.dumps(manifest, indent=0, sort_keys=True).encode())
            if failed:
                break

    # Forget what no task makes any more, in the manifest and in the output folder.
    known = {t["id"] for t in tasks}
    manifest = {k: v for k, v in manifest.items() if k in known}
    common.write_atomic(manifest_path, json.dumps(manifest, indent=0, sort_keys=True).encode())
    wanted = {os.path.abspath(p) for t in tasks for p in t["outputs"]}
    removed = 0
    for root, dirs, files in os.walk(out):
        for fn in files:
            p = os.path.join(root, fn)
            if p not in wanted:
                os.unlink(p)
                removed += 1
    for root, dirs, files in os.walk(out, topdown=False):
        if root != out and not os.listdir(root):
            os.rmdir(root)

    if failed:
        sys.exit("assets: %d task(s) failed: %s" % (len(failed), ", ".join(failed)))
    print("assets: %d of %d tasks redone, %d stale files removed, %.1f s" % (done, len(tasks), removed, time.time() - t0))
    if opts.bytes_out or opts.streaming_out:
        import packed
        packed.main(["--resources", out] + (["--bytes", opts.bytes_out] if opts.bytes_out else []) +
                    (["--streaming", opts.streaming_out] if opts.streaming_out else []))


if __name__ == "__main__":
    main()
