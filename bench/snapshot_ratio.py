#!/usr/bin/env python3
"""Times oivnorv-snapshot against the plain Coin program (PlainSnapshot.cpp)
on generated files of cubes, the two runs of each round in a shuffled order,
and prints the medians and their ratio as a Markdown table.

    python3 bench/snapshot_ratio.py BUILD_DIR [--counts 1,1000,...] [--rounds 5]
"""

import argparse
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time


def write_cubes(path, count):
    """count unit cubes on a square grid, each under a translation."""
    side = max(1, int(count ** 0.5 + 0.5))
    with open(path, "w") as out:
        out.write("#Inventor V2.1 ascii\n\nSeparator {\n")
        for i in range(count):
            out.write("Separator { Translation { translation %d %d 0 } Cube {} }\n"
                      % (2 * (i % side), 2 * (i // side)))
        out.write("}\n")


def seconds(command):
    start = time.monotonic()
    done = subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
    elapsed = time.monotonic() - start
    if done.returncode != 0:
        sys.exit("%s failed: %s" % (" ".join(command), done.stderr.decode()))
    return elapsed


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build")
    parser.add_argument("--counts", default="1,1000,10000,100000")
    parser.add_argument("--rounds", type=int, default=5)
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    snapshot = os.path.join(args.build, "bin", "oivnorv-snapshot")
    plain = os.path.join(args.build, "bench", "oivnorvnodes_plain_snapshot")
    shuffle = random.Random(args.seed)
    print("| cubes | plain Coin (ms) | oivnorv-snapshot (ms) | ratio |")
    print("|---:|---:|---:|---:|")
    with tempfile.TemporaryDirectory() as work:
        for count in [int(c) for c in args.counts.split(",")]:
            scene = os.path.join(work, "cubes-%d.iv" % count)
            write_cubes(scene, count)
            runs = {
                "plain": [plain, scene, os.path.join(work, "plain.png")],
                "snapshot": [snapshot, scene, "--size", "640x480", "-o",
                             os.path.join(work, "snapshot.png")],
            }
            times = {name: [] for name in runs}
            for _ in range(args.rounds):
                order = list(runs)
                shuffle.shuffle(order)
                for name in order:
                    times[name].append(seconds(runs[name]))
            p = statistics.median(times["plain"])
            s = statistics.median(times["snapshot"])
            print("| %d | %.0f | %.0f | %.2f |" % (count, 1000 * p, 1000 * s, s / p))
            sys.stdout.flush()


if __name__ == "__main__":
    main()
