#!/usr/bin/env python3
"""Measures the computer drivers: whole 20-car races played by `tarmaq-cli simulate`.

  scripts/driver-levels.py finish  [--races N] [--laps 1,3]   Expert fields on every
                                                                shipped circuit and class
  scripts/driver-levels.py mixed   [--races N]                 7 Expert, 7 Club, 6 Novice
                                                                on a shuffled grid
Options: --cli PATH (build/tarmaq-cli), --jobs J (2), --first SEED (1), --level L (expert).

`finish` prints, per circuit, class and race length, the share of cars that finished and
the decision times. `mixed` prints per level the share of races won, the share of cars
finished and the average place (a car that did not finish counts as 20th).
"""
import argparse
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
FINISHED = 20


def simulate(cli, args):
    out = subprocess.run([cli, "simulate", "--data", os.path.join(ROOT, "data")] + args, capture_output=True, text=True)
    if not out.stdout.strip():
        raise RuntimeError("simulate %s: %s" % (" ".join(args), out.stderr.strip()))
    return json.loads(out.stdout)


def quantile(values, share):
    if not values:
        return 0.0
    values = sorted(values)
    return values[min(len(values) - 1, int(share * (len(values) - 1) + 0.5))]


def finish(opts):
    tracks = sorted(f for f in os.listdir(os.path.join(ROOT, "data", "Tracks")) if f.endswith(".trk"))
    classes = sorted(f for f in os.listdir(os.path.join(ROOT, "data", "Classes")) if f.endswith(".cls"))
    laps = [int(l) for l in opts.laps.split(",")]
    print("| circuit | class | laps | races | cars finished | median ms | p99 ms | max ms | policy s max |")
    print("|---|---|---|---|---|---|---|---|---|")
    for lap in laps:
        for track in tracks:
            for cls in classes:
                jobs = []
                for seed in range(opts.first, opts.first + opts.races):
                    jobs.append(["--track", track, "--class", cls, "--cars", "20", "--laps", str(lap),
                                 "--seed", str(seed), "--driver", opts.level])
                with ThreadPoolExecutor(opts.jobs) as pool:
                    results = list(pool.map(lambda a: simulate(opts.cli, a), jobs))
                cars = sum(len(r["cars"]) for r in results)
                done = sum(1 for r in results for c in r["cars"] if c["status"] == FINISHED)
                medians = [r["decisionMs"]["median"] for r in results]
                p99 = [r["decisionMs"]["p99"] for r in results]
                most = max(r["decisionMs"]["max"] for r in results)
                policy = max(r.get("policySeconds", 0) for r in results)
                print("| %s | %s | %d | %d | %.1f%% | %.2f | %.2f | %.1f | %.2f |" % (
                    track, cls, lap, len(results), 100.0 * done / cars, quantile(medians, 0.5),
                    max(p99), most, policy), flush=True)


def mixed(opts):
    levels = ",".join(["expert"] * 7 + ["club"] * 7 + ["novice"] * 6)
    tracks = sorted(f for f in os.listdir(os.path.join(ROOT, "data", "Tracks")) if f.endswith(".trk"))
    print("| circuit | races | level | races won | cars finished | average place |")
    print("|---|---|---|---|---|---|")
    for track in tracks:
        jobs = [["--track", track, "--class", "Modern.cls", "--cars", "20", "--laps", "1",
                 "--seed", str(seed), "--drivers", levels, "--grid", "random"]
                for seed in range(opts.first, opts.first + opts.races)]
        with ThreadPoolExecutor(opts.jobs) as pool:
            results = list(pool.map(lambda a: simulate(opts.cli, a), jobs))
        won, done, places, count = {}, {}, {}, {}
        for r in results:
            order = [c for c in r["results"] if c >= 0 and r["cars"][c]["status"] == FINISHED]
            if order:
                winner = r["cars"][order[0]]["level"]
                won[winner] = won.get(winner, 0) + 1
            for i, c in enumerate(r["cars"]):
                level = c["level"]
                count[level] = count.get(level, 0) + 1
                if c["status"] == FINISHED:
                    done[level] = done.get(level, 0) + 1
                    places[level] = places.get(level, 0) + order.index(i) + 1
                else:
                    places[level] = places.get(level, 0) + len(r["cars"])
        for level in ("expert", "club", "novice"):
            print("| %s | %d | %s | %.1f%% | %.1f%% | %.2f |" % (
                track, len(results), level, 100.0 * won.get(level, 0) / len(results),
                100.0 * done.get(level, 0) / count[level], places.get(level, 0) / count[level]),
                flush=True)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("what", choices=["finish", "mixed"])
    p.add_argument("--races", type=int, default=200)
    p.add_argument("--laps", default="1,3")
    p.add_argument("--first", type=int, default=1)
    p.add_argument("--jobs", type=int, default=2)
    p.add_argument("--level", default="expert")
    p.add_argument("--cli", default=os.path.join(ROOT, "build", "tarmaq-cli"))
    opts = p.parse_args()
    (finish if opts.what == "finish" else mixed)(opts)


if __name__ == "__main__":
    sys.exit(main())
