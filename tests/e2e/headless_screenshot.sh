#!/usr/bin/env bash
# --headless --screenshot FILE --frames N writes the offscreen render: a PNG at the screen's size.
#   headless_screenshot.sh IRONVALE WIDTH HEIGHT [OPTION...]
set -u
bin=$1 want_w=$2 want_h=$3
shift 3
work=$(mktemp -d "${TMPDIR:-/tmp}/ironvale-shot.XXXXXX")
trap 'rm -rf "$work"' EXIT
png="$work/last frame.png"
if ! "$bin" --headless --quiet --data-dir "$work" --screenshot "$png" "$@" 2>"$work/stderr.txt"; then
    echo "headless_screenshot: exit code $?" >&2; cat "$work/stderr.txt" >&2; exit 1
fi
[ -s "$png" ] || { echo "headless_screenshot: no file written" >&2; cat "$work/stderr.txt" >&2; exit 1; }
# The signature, then the IHDR chunk's width and height (big-endian, bytes 16-23).
sig=$(od -An -tx1 -N8 "$png" | tr -d ' \n')
[ "$sig" = 89504e470d0a1a0a ] || { echo "headless_screenshot: not a PNG ($sig)" >&2; exit 1; }
read -r w h < <(od -An -tu1 -j16 -N8 "$png" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
if [ "$w" != "$want_w" ] || [ "$h" != "$want_h" ]; then
    echo "headless_screenshot: ${w} x ${h}, expected ${want_w} x ${want_h}" >&2; exit 1
fi
