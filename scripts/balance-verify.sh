#!/usr/bin/env bash
# The long measurement behind the balance table: for every shipped circuit and class, over
# 1 and 3 laps, the solver's rounds a lap and finish probability against those of RACES
# single-car races (1000 by default) played by its policy through the game's commands.
#   scripts/balance-verify.sh [BUILD_DIR] [RACES]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
races="${2:-1000}"
printf '%-26s %-26s %4s %8s %8s %6s %9s %9s %7s %5s\n' circuit class laps expected played diff \
  finish finished surpr stuck
for track in data/Tracks/*.trk; do
  for class in data/Classes/*.cls; do
    for laps in 1 3; do
      "$build/tarmaq-cli" balance "$track" "$class" --laps "$laps" --verify "$races" --seed 1 \
        --data data |
        python3 -c '
import json, sys
d = json.load(sys.stdin); v = d["verify"]
e, p = d["roundsPerLap"], v["roundsPerLap"]
print("%-26s %-26s %4d %8.2f %8.2f %5.1f%% %9.4f %9.4f %7d %5d" % (d["track"][:26], d["class"][:26],
      d["laps"], e, p, 100 * (p - e) / e, d["finishProbability"], v["finishRate"], v["surprises"], v["stuck"]))'
    done
  done
done
