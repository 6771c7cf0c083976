#!/usr/bin/env bash
# expect_exit.sh CODE PATTERN COMMAND...: the command must exit with CODE and print PATTERN on stderr.
set -u
want=$1 pattern=$2
shift 2
err=$("$@" 2>&1 >/dev/null)
rc=$?
if [ "$rc" -ne "$want" ]; then echo "exit code $rc, expected $want: $err" >&2; exit 1; fi
if ! grep -q -- "$pattern" <<<"$err"; then echo "stderr lacks '$pattern': $err" >&2; exit 1; fi
