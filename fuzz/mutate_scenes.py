#!/usr/bin/env python3
"""Renders mutated scene snapshots with zephyrix-scene and counts how each run ends.

    fuzz/mutate_scenes.py build/tools/zephyrix-scene tests/fixtures/scenes --runs 500 [--seed 1]

Each mutant is a fixture with one to three of its values replaced by something
extreme (huge, negative, non-numbers, long texts, wrong types), keys dropped or
bytes flipped, sometimes rendered at an odd --scale. The same seed gives the
same mutants, so two builds of the tool can be compared run for run. Runs are
capped at 4 GB of address space and 20 s.
"""

import argparse
import collections
import json
import os
import random
import resource
import subprocess
import sys
import tempfile
import time

EXTREME_NUMBERS = [0, -1, -30, 1e-300, 1e9, -1e9, 1e300, -1e300, 2**31, 2**31 - 1, 2**63, -(2**63),
                   46341, 100000, 16384, 16385, 4294967296, 0.5]
EXTREME_TEXTS = ["", "W" * 100000, "\u202e\U0001F600" * 50, "blimp", "zephyrix-scene/2"]
ODD_SCALES = ["64", "8", "6", "0", "-1", "nan", "1e9", "0.001", "big"]
CAP_BYTES = 4 << 30
TIMEOUT_S = 20


def paths(node, prefix=()):
    """Every (path, value) of the document's leaves and containers."""
    yield prefix, node
    if isinstance(node, dict):
        for key, value in node.items():
            yield from paths(value, prefix + (key,))
    elif isinstance(node, list):
        for i, value in enumerate(node):
            yield from paths(value, prefix + (i,))


def replace(doc, path, value):
    if not path:
        return value
    parent = doc
    for step in path[:-1]:
        parent = parent[step]
    parent[path[-1]] = value
    return doc


def mutate_value(rng, value):
    if isinstance(value, bool):
        return rng.choice([1, "true", None])
    if isinstance(value, (int, float)):
        return rng.choice(EXTREME_NUMBERS + [value * rng.choice([-1, 1000, 1e6])])
    if isinstance(value, str):
        return rng.choice(EXTREME_TEXTS)
    if isinstance(value, list):
        return rng.choice([[], value * rng.choice([2, 50]), {"x": 1}])
    return rng.choice([[], None, 7])


def mutant(rng, doc):
    """The document's text with one to three mutations."""
    for _ in range(rng.randint(1, 3)):
        leaves = list(paths(doc))
        path, value = rng.choice(leaves[1:])
        roll = rng.random()
        if roll < 0.8:
            doc = replace(doc, path, mutate_value(rng, value))
        elif roll < 0.9 and isinstance(path[-1], str):
            parent = doc
            for step in path[:-1]:
                parent = parent[step]
            del parent[path[-1]]
        else:
            text = json.dumps(doc).encode()
            cut = rng.randrange(len(text))
            return text[:cut] + bytes([rng.randrange(256)]) + text[cut + 1:]
    return json.dumps(doc, ensure_ascii=False).encode()


def run(tool, snapshot, out, scale):
    def cap():
        resource.setrlimit(resource.RLIMIT_AS, (CAP_BYTES, CAP_BYTES))

    args = [tool, "render", snapshot, out] + (["--scale", scale] if scale else [])
    started = time.monotonic()
    child = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=cap)
    try:
        status = child.wait(timeout=TIMEOUT_S)
    except subprocess.TimeoutExpired:
        child.kill()
        child.wait()
        status = "timeout"
    return status, time.monotonic() - started


def outcome(status):
    if status == "timeout":
        return "timeout"
    if status < 0:
        return "signal %d" % -status
    return {0: "painted (0)", 1: "failed (1)", 2: "refused (2)"}.get(status, "status %d" % status)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("tool")
    parser.add_argument("fixtures")
    parser.add_argument("--runs", type=int, default=500)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--keep", help="folder for the mutants that crashed or timed out")
    options = parser.parse_args()

    rng = random.Random(options.seed)
    names = sorted(n for n in os.listdir(options.fixtures) if n.endswith(".json") and n != "stress.json")
    fixtures = {n: json.load(open(os.path.join(options.fixtures, n))) for n in names}
    counts = collections.Counter()
    slowest = (0.0, "")
    started = time.monotonic()
    before = resource.getrusage(resource.RUSAGE_CHILDREN)
    with tempfile.TemporaryDirectory() as work:
        for i in range(options.runs):
            name = rng.choice(names)
            text = mutant(rng, json.loads(json.dumps(fixtures[name])))
            scale = rng.choice(ODD_SCALES) if rng.random() < 0.1 else None
            snapshot = os.path.join(work, "mutant.json")
            with open(snapshot, "wb") as f:
                f.write(text)
            status, seconds = run(options.tool, snapshot, os.path.join(work, "out.png"), scale)
            kind = outcome(status)
            counts[kind] += 1
            if seconds > slowest[0]:
                slowest = (seconds, "run %d (%s%s)" % (i, name, ", --scale " + scale if scale else ""))
            if options.keep and (kind.startswith("signal") or kind == "timeout"):
                os.makedirs(options.keep, exist_ok=True)
                with open(os.path.join(options.keep, "run%04d-%s" % (i, name)), "wb") as f:
                    f.write(text)
    usage = resource.getrusage(resource.RUSAGE_CHILDREN)
    print("%d runs in %.0f s (children's CPU %.0f s), seed %d" % (
        options.runs, time.monotonic() - started,
        usage.ru_utime + usage.ru_stime - before.ru_utime - before.ru_stime, options.seed))
    print("largest resident set of a run: %.0f MB" % (usage.ru_maxrss / 1024))
    print("slowest run: %.1f s, %s" % slowest)
    for kind, count in sorted(counts.items()):
        print("  %-12s %d" % (kind, count))
    return 1 if any(k.startswith("signal") or k == "timeout" for k in counts) else 0


if __name__ == "__main__":
    sys.exit(main())
