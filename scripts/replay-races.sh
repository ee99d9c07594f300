#!/usr/bin/env bash
# The long measurement behind the replay: RACES seeded automatic races (500 by default)
# over every shipped circuit, class and rule set (default, all, none), 2 to 20 cars and 1
# to 3 laps. Each race is played while its state is noted at every round start, then
# replayed from its record to its end and to each of those round starts; any stop or
# difference is printed with the race it came from. CI plays the first 12 of the same
# races as a test.
#   scripts/replay-races.sh [BUILD_DIR] [RACES] [FIRST]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
races="${2:-500}"
first="${3:-0}"
start=$(date +%s)
set +e
out=$(TARMAQ_REPLAY_RACES="$races" TARMAQ_REPLAY_FIRST="$first" \
  "$build/tarmaq_core_tests" --gtest_filter='Replay.SeededRacesOfEveryCircuitClassAndRuleSet' 2>&1)
status=$?
set -e
grep -E '^(replayed|seed )' <<<"$out" || true
echo "races $first to $((first + races - 1)) in $(($(date +%s) - start)) s"
exit "$status"
