#!/usr/bin/env bash
# Runs one scenario script twice, each on a fresh data folder, and fails unless both runs print
# the same bytes and exit alike.
#   run_twice.sh IRONVALE SCRIPT [OPTION...]
set -u
bin=$1 script=$2
shift 2
work=$(mktemp -d "${TMPDIR:-/tmp}/ironvale-twice.XXXXXX")
trap 'rm -rf "$work"' EXIT
for run in 1 2; do
    mkdir "$work/$run"
    (cd "$work/$run" && "$bin" --headless --quiet --data-dir "$work/$run" --script "$script" "$@" \
        >"$work/out$run.jsonl" 2>"$work/err$run.txt")
    echo $? >"$work/rc$run"
done
status=0
if ! cmp -s "$work/out1.jsonl" "$work/out2.jsonl"; then
    echo "run_twice: the two runs of $script printed different lines" >&2
    diff -u "$work/out1.jsonl" "$work/out2.jsonl" >&2
    status=1
fi
if ! cmp -s "$work/rc1" "$work/rc2"; then
    echo "run_twice: exit codes $(cat "$work/rc1") and $(cat "$work/rc2")" >&2
    status=1
fi
if [ ! -s "$work/out1.jsonl" ]; then
    echo "run_twice: $script printed nothing" >&2
    status=1
fi
exit $status
