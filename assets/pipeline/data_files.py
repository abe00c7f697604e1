"""The hand-written data files, copied into Resources/ as text resources."""

import os
import shutil

import common

# Resource name -> source file under assets/data/.
FILES = {
    "Shapes": "Shapes.json",
    "AppsData": "AppsData.json",
    "ScalingRules": "ScalingRules.json",
    "FindPlaces": "FindPlaces.json",
}


def tasks(env, _previous):
    out = []
    for name, src in FILES.items():
        path = os.path.join(common.DATA, src)
        out.append({"id": "data/" + name, "fn": "data_files.copy", "inputs": [path],
                    "outputs": [os.path.join(env["out"], name + ".json")]})
    return out


def copy(task):
    # Parsing first keeps a broken hand edit out of Resources/ with a clear message.
    common.load_json(task["inputs"][0])
    common.ensure_dir(task["outputs"][0])
    shutil.copyfile(task["inputs"][0], task["outputs"][0])
