#!/usr/bin/env bash
# Runs one scenario script headless on a fresh data folder and compares its JSON lines and exit
# code with the expected ones.
#   run_scenario.sh IRONVALE SCRIPT EXPECTED EXIT_CODE [OPTION...]
# With IRONVALE_E2E_UPDATE=1 a differing output replaces the expected file (review the diff).
set -u
bin=$1 script=$2 expected=$3 want_rc=$4
shift 4
data=$(mktemp -d "${TMPDIR:-/tmp}/ironvale-e2e.XXXXXX")
trap 'rm -rf "$data"' EXIT
actual="$data/actual.jsonl"
# Relative paths in a script (a screenshot) land in the scenario's own folder.
(cd "$data" && "$bin" --headless --quiet --data-dir "$data" --script "$script" "$@" >"$actual" 2>"$data/stderr.txt")
rc=$?
# Analytics events carry the machine's wall-clock time, which no run repeats.
if [ "${IRONVALE_E2E_MASK_WALL_TIME:-0}" = 1 ]; then
    sed -E -i 's/"time":[0-9.]+\}/"time":"wall"}/g' "$actual"
fi
status=0
if ! diff -u "$expected" "$actual"; then
    echo "run_scenario: the output differs from $expected" >&2
    if [ "${IRONVALE_E2E_UPDATE:-0}" = 1 ]; then
        cp "$actual" "$expected"
        echo "run_scenario: $expected rewritten" >&2
    else
        status=1
    fi
fi
if [ "$rc" -ne "$want_rc" ]; then
    echo "run_scenario: exit code $rc, expected $want_rc" >&2
    status=1
fi
if [ "$status" -ne 0 ]; then
    echo "---- stderr ----" >&2
    cat "$data/stderr.txt" >&2
fi
exit $status
