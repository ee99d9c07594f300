#!/usr/bin/env bash
# The long measurement behind the game check: RACES seeded automatic races (200 by
# default) over every shipped circuit and class, with no rules and with every rule, are
# played to the end and checked untouched; then every recorded roll is raised by one,
# every wear field of every car changed by one point and every step deleted, one at a
# time, and each changed game must be found by the check. Each race prints the changes
# it made; every change that was not found is printed with its race, round and step.
# CI plays the first 3 races, trying 25 places of each kind.
#   scripts/verify-mutations.sh [BUILD_DIR] [RACES]
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
races="${2:-200}"
start=$(date +%s)
set +e
out=$(TARMAQ_VERIFY_RACES="$races" \
  "$build/tarmaq_core_tests" --gtest_filter='GameCheck.EveryRollWearFieldAndStepChangedIsFound' 2>&1)
status=$?
set -e
grep -E '^mutated ' <<<"$out" || true
grep -E 'not found|does not check|Failure' -A2 <<<"$out" || true
changes=$(grep -E '^mutated ' <<<"$out" | awk '{ sum += $(NF - 1) } END { print sum + 0 }')
checked=$(grep -cE '^mutated ' <<<"$out" || true)
missed=$(grep -cE 'is not found|wear not found' <<<"$out" || true)
echo "races: $checked of $races checked, changes made: ${changes:-0}, changes not found: $missed," \
  "in $(($(date +%s) - start)) s"
exit "$status"
