#!/usr/bin/env python3
"""Plays the game on damaged content and fails when it crashes.

  tools/mutate-content.py --game build/sanitize/src/app/padvinder [--count 40] [--seed 1] [--jobs 4]

Each mutation changes one thing in one scene, template, animator, help file or solution of a
scratch copy of the content folder (the tree is never touched): a member dropped, a value of
another type or out of range, a list emptied or nested deep, a file cut short. The game then runs
headless on the copy, in the mutated level (`--seconds 5`), or plays the mutated solution
(`--autoplay`). Bad content may be refused (exit 1) but never crash: a signal, a sanitizer report,
a hang or any other exit code is a failure, printed with the mutation that caused it and the
command line that repeats it. The mutations follow from the seed alone; `--only N` runs one.
"""

import argparse
import copy
import json
import random
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

KINDS = ["Scenes", "Templates", "Animators", "Help", "Solutions"]
NEST_MARK = "\u0000nest here\u0000"
SANITIZER_MARKS = ["ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "SUMMARY: UndefinedBehaviorSanitizer"]
# Values that stand in for any other: of every JSON type, empty, huge, negative, wrong.
ODD_VALUES = [None, True, False, 0, -1, 1, 2**31, -(2**31) - 1, 2**63, 1e308, -1e308, 1e-300, 0.5, "", "x",
              "Templates/Missing", "Animators/Missing", [], [None], {}, {"type": "Nothing"}]


def nodes(value, path=()):
    """Every value in a JSON document with the path of keys and indices to it."""
    yield path, value
    if isinstance(value, dict):
        for key, child in value.items():
            yield from nodes(child, path + (key,))
    elif isinstance(value, list):
        for index, child in enumerate(value):
            yield from nodes(child, path + (index,))


def place(path):
    return "".join(f"[{p}]" if isinstance(p, int) else f".{p}" for p in path) or "(the whole file)"


def short(value):
    text = json.dumps(value)
    return text if len(text) <= 60 else text[:57] + "..."


def set_at(document, path, value):
    if not path:
        return value
    parent = document
    for key in path[:-1]:
        parent = parent[key]
    parent[path[-1]] = value
    return document


def parent_of(document, path):
    parent = document
    for key in path[:-1]:
        parent = parent[key]
    return parent


def new_value(rng, all_nodes, value):
    """Something to put in place of `value`, by one of several kinds of change."""
    operation = rng.choice(["replace", "replace", "number", "string", "list", "swap"])
    if operation == "number" and isinstance(value, (int, float)) and not isinstance(value, bool):
        return rng.choice([-value, value * 1000, value + 0.5, 0, -1e9, 1e9])
    if operation == "string" and isinstance(value, str):
        others = [v for _, v in all_nodes if isinstance(v, str) and v != value]
        return rng.choice(others + ["", value[: len(value) // 2], value + "x"])
    if operation == "list" and isinstance(value, list) and value:
        return rng.choice([[], value[:1] * 50, list(reversed(value)), value + [copy.deepcopy(rng.choice(value))]])
    if operation == "swap":
        return copy.deepcopy(rng.choice(all_nodes)[1])
    return copy.deepcopy(rng.choice(ODD_VALUES))


def mutate_json(rng, document):
    """One change to `document`; returns (text, what was done)."""
    all_nodes = list(nodes(document))
    path, value = rng.choice(all_nodes)
    operation = rng.choice(["change", "change", "change", "drop", "nest"])
    if operation == "drop" and path:
        del parent_of(document, path)[path[-1]]
        return json.dumps(document, indent=1), f"{place(path)}: dropped (was {short(value)})"
    if operation == "nest":
        # Written as text: the json module would recurse as deep as the nesting.
        depth = rng.choice([10, 200, 5000])
        opening, closing = rng.choice([("[", "]"), ('{"name": "n", "children": [', "]}")])
        nested = opening * depth + json.dumps(value) + closing * depth
        text = json.dumps(set_at(document, path, NEST_MARK), indent=1).replace(json.dumps(NEST_MARK), nested, 1)
        return text, f"{place(path)}: nested {depth} deep in {opening}...{closing}"
    new = new_value(rng, all_nodes, value)
    while json.dumps(new) == json.dumps(value):
        new = new_value(rng, all_nodes, value)
    document = set_at(document, path, new)
    return json.dumps(document, indent=1), f"{place(path)}: {short(value)} -> {short(new)}"


def mutate_text(rng, text):
    """A change to the bytes rather than the document: cut short, a byte changed, a number too big."""
    operation = rng.choice(["cut", "byte", "overflow"])
    if operation == "cut":
        at = rng.randrange(len(text))
        return text[:at], f"cut short after {at} of {len(text)} characters"
    if operation == "byte":
        at = rng.randrange(len(text))
        new = rng.choice(["\x00", "\xff", "{", "]", '"', "\\", "9"])
        return text[:at] + new + text[at + 1:], f"character {at} {text[at]!r} -> {new!r}"
    digits = [i for i, c in enumerate(text) if c.isdigit()]
    if not digits:
        return text + "1e999", "1e999 appended"
    at = rng.choice(digits)
    return text[:at] + "1e999" + text[at + 1:], f"the digit at {at} -> 1e999"


def scenes_using(content, build_list):
    """For each template and animator ("Templates/Door"), the scenes of the build that use it,
    directly or through templates that name it."""
    texts = {f"{kind}/{f.stem}": f.read_text(encoding="utf-8") for kind in ("Templates", "Animators")
             for f in (content / kind).glob("*.json")}
    users = {name: set() for name in texts}
    for scene in build_list:
        scene_file = content / "Scenes" / f"{scene}.json"
        if not scene_file.exists():
            continue
        reached, todo = set(), [scene_file.read_text(encoding="utf-8")]
        while todo:
            text = todo.pop()
            for name in re.findall(r"(?:Templates|Animators)/[A-Za-z0-9_]+", text):
                if name in texts and name not in reached:
                    reached.add(name)
                    todo.append(texts[name])
        for name in reached:
            users[name].add(scene)
    return {name: sorted(scenes) or list(build_list) for name, scenes in users.items()}


class Mutation:
    def __init__(self, content, users, seed, number):
        rng = random.Random(f"{seed}/{number}")
        self.number = number
        kind = rng.choice(KINDS)
        files = sorted((content / kind).glob("*.json"))
        self.file = files[rng.randrange(len(files))].relative_to(content)
        original = (content / self.file).read_text(encoding="utf-8")
        if rng.random() < 0.2:
            self.text, self.change = mutate_text(rng, original)
        else:
            self.text, self.change = mutate_json(rng, json.loads(original))
        stem = self.file.stem
        # A scene, help file or solution belongs to its level; any level may use a template or animator.
        self.scene = stem if kind in ("Scenes", "Help", "Solutions") else rng.choice(users[f"{kind}/{stem}"])
        self.autoplay = kind == "Solutions"

    def arguments(self, game, copy_dir, data_dir, seconds):
        run = [str(game), "--headless", "--content", str(copy_dir), "--data-dir", str(data_dir), "--level", self.scene]
        return run + (["--autoplay"] if self.autoplay else ["--seconds", str(seconds)])

    def describe(self):
        return f"mutation {self.number}: {self.file} {self.change} (level {self.scene}{', autoplay' if self.autoplay else ''})"


def failure(process_result):
    code, output = process_result
    for mark in SANITIZER_MARKS:
        if mark in output:
            return f"sanitizer report ({mark})"
    if code is None:
        return "hang"
    if code < 0:
        return f"signal {-code}"
    if code not in (0, 1):
        return f"exit code {code}"
    return None


def run_one(mutation, args):
    with tempfile.TemporaryDirectory(prefix="padvinder-mutate-") as scratch:
        copy_dir = Path(scratch) / "content"
        shutil.copytree(args.content, copy_dir)
        (copy_dir / mutation.file).write_text(mutation.text, encoding="utf-8")
        data_dir = Path(scratch) / "data"
        data_dir.mkdir()
        command = mutation.arguments(args.game, copy_dir, data_dir, args.seconds)
        try:
            done = subprocess.run(command, stdin=subprocess.DEVNULL, capture_output=True, timeout=args.timeout)
            result = (done.returncode, done.stdout.decode(errors="replace") + done.stderr.decode(errors="replace"))
        except subprocess.TimeoutExpired as e:
            result = (None, (e.stdout or b"").decode(errors="replace") + (e.stderr or b"").decode(errors="replace"))
        why = failure(result)
        if why is None:
            return None
        kept = Path(args.keep) / f"mutation-{mutation.number}" if args.keep else None
        if kept:
            shutil.rmtree(kept, ignore_errors=True)
            shutil.copytree(copy_dir, kept)
        return why, result[1], kept


def main():
    root = Path(__file__).resolve().parent.parent
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--game", required=True, help="the padvinder program (the sanitizer build's, ideally)")
    parser.add_argument("--content", type=Path, default=root / "content", help="the content folder to copy")
    parser.add_argument("--count", type=int, default=40, help="how many mutations (default 40)")
    parser.add_argument("--seed", type=int, default=1, help="the seed the mutations follow from (default 1)")
    parser.add_argument("--only", type=int, help="run only this mutation number")
    parser.add_argument("--jobs", type=int, default=4, help="runs at the same time (default 4)")
    parser.add_argument("--seconds", type=float, default=5, help="game seconds per run (default 5)")
    parser.add_argument("--timeout", type=float, default=300, help="real seconds before a run is a hang")
    parser.add_argument("--keep", help="keep the content copy of each failing mutation under this folder")
    args = parser.parse_args()
    args.content = args.content.resolve()

    build_list = json.loads((args.content / "build.json").read_text(encoding="utf-8"))["scenes"]
    numbers = [args.only] if args.only is not None else range(args.count)
    users = scenes_using(args.content, build_list)
    mutations = [Mutation(args.content, users, args.seed, n) for n in numbers]
    failures = 0
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        for mutation, outcome in zip(mutations, pool.map(lambda m: run_one(m, args), mutations)):
            if outcome is None:
                continue
            failures += 1
            why, output, kept = outcome
            print(f"FAIL {mutation.describe()}: {why}")
            print(f"  again: {sys.argv[0]} --game {args.game} --seed {args.seed} --only {mutation.number}")
            if kept:
                print(f"  content kept in {kept}")
            for line in output.splitlines()[-40:]:
                print(f"  | {line}")
    print(f"{len(mutations)} mutations (seed {args.seed}), {failures} crashed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
