#!/usr/bin/env bash
# Runs one scenario script headless on a fresh data folder and compares the analytics log the game
# wrote there (analytics.jsonl, its wall-clock times masked) with the expected lines.
#   check_analytics_file.sh IRONVALE SCRIPT EXPECTED_JSONL [OPTION...]
set -u
bin=$1 script=$2 expected=$3
shift 3
data=$(mktemp -d "${TMPDIR:-/tmp}/ironvale-e2e.XXXXXX")
trap 'rm -rf "$data"' EXIT
(cd "$data" && "$bin" --headless --quiet --data-dir "$data" --script "$script" "$@" >"$data/stdout.txt" 2>"$data/stderr.txt")
rc=$?
if [ "$rc" -ne 0 ]; then
    echo "check_analytics_file: the script failed with exit code $rc" >&2
    cat "$data/stdout.txt" "$data/stderr.txt" >&2
    exit 1
fi
if [ ! -f "$data/analytics.jsonl" ]; then
    echo "check_analytics_file: no analytics.jsonl in the data folder" >&2
    exit 1
fi
sed -E 's/"time":[0-9.eE+-]+\}$/"time":"wall"}/' "$data/analytics.jsonl" >"$data/analytics.masked"
if ! diff -u "$expected" "$data/analytics.masked"; then
    echo "check_analytics_file: analytics.jsonl differs from $expected" >&2
    exit 1
fi
