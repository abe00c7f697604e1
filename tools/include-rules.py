#!/usr/bin/env python3
"""Checks the include rules of the source tree: engine/ includes neither QuillfernLib/ nor game/,
QuillfernLib/ does not include game/, and no two folders include each other in a circle.

    tools/include-rules.py [SOURCE_DIR]

A folder is a directory that holds source files (a Widgets/ subfolder counts with its area, so an
area's bases and its widget classes are one folder). Prints every broken rule and exits 1 if any.
"""
import os
import re
import sys

LAYERS = ["engine", "QuillfernLib", "game"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def folder_of(path):
    parts = path.split("/")[:-1]
    if parts and parts[-1] == "Widgets":
        parts = parts[:-1]
    return "/".join(parts)


def graph(root):
    edges = {}
    for layer in LAYERS:
        for dirpath, _, files in os.walk(os.path.join(root, layer)):
            for name in files:
                if not name.endswith((".h", ".cpp")):
                    continue
                path = os.path.relpath(os.path.join(dirpath, name), root).replace(os.sep, "/")
                source = folder_of(path)
                with open(os.path.join(root, path), encoding="utf-8") as f:
                    for target in INCLUDE.findall(f.read()):
                        if target.split("/")[0] not in LAYERS:
                            continue
                        dest = folder_of(target)
                        if dest != source:
                            edges.setdefault(source, {}).setdefault(dest, path + " includes " + target)
    return edges


def layer_faults(edges):
    faults = []
    for source, targets in edges.items():
        for dest, why in targets.items():
            if LAYERS.index(dest.split("/")[0]) > LAYERS.index(source.split("/")[0]):
                faults.append("a lower layer includes a higher one: " + why)
    return faults


def cycles(edges):
    """Strongly connected components of more than one folder (Tarjan)."""
    index, low, on_stack, stack, out = {}, {}, set(), [], []
    counter = [0]

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in edges.get(v, {}):
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                out.append(sorted(component))

    sys.setrecursionlimit(10000)
    for v in sorted(set(edges) | {d for t in edges.values() for d in t}):
        if v not in index:
            visit(v)
    return out


def main():
    root = sys.argv[1] if len(sys.argv) > 1 else "."
    edges = graph(root)
    faults = layer_faults(edges)
    for component in cycles(edges):
        members = set(component)
        lines = [edges[a][b] for a in component for b in edges.get(a, {}) if b in members]
        faults.append("folders that include each other in a circle: " + ", ".join(component) +
                      "\n    " + "\n    ".join(sorted(lines)))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
