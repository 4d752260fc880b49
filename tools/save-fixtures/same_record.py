#!/usr/bin/env python3
"""Exit 0 when two JSON dumps of a save record hold the same record.

Floats are compared as the single-precision values they stand for (the .NET side prints nine
digits, ours the shortest text), NaN equal to NaN, and -0 apart from 0.
"""
import json
import math
import struct
import sys

FLOATS = {"R", "G", "B", "CameraSensitivity", "Volume"}


def single(x):
    if isinstance(x, str):
        return {"NaN": math.nan, "Infinity": math.inf, "-Infinity": -math.inf}[x]
    return struct.unpack("<f", struct.pack("<f", float(x)))[0]


def normal(value, key=None):
    if isinstance(value, dict):
        return {k: normal(v, k) for k, v in value.items()}
    if isinstance(value, list):
        return [normal(v) for v in value]
    if key in FLOATS and value is not None:
        return single(value)
    return value


def same(a, b):
    if isinstance(a, float) and isinstance(b, float):
        if math.isnan(a) or math.isnan(b):
            return math.isnan(a) and math.isnan(b)
        return a == b and math.copysign(1, a) == math.copysign(1, b)
    if isinstance(a, dict):
        return isinstance(b, dict) and list(a) == list(b) and all(same(a[k], b[k]) for k in a)
    if isinstance(a, list):
        return isinstance(b, list) and len(a) == len(b) and all(same(x, y) for x, y in zip(a, b))
    return type(a) is type(b) and a == b


def main():
    with open(sys.argv[1], encoding="utf-8") as f:
        a = normal(json.load(f))
    with open(sys.argv[2], encoding="utf-8") as f:
        b = normal(json.load(f))
    sys.exit(0 if same(a, b) else 1)


if __name__ == "__main__":
    main()
