#!/usr/bin/env bash
# The leak check must survive a dynamic TLS block that malloc places 16 bytes into a page: this
# toolchain's runtime then reads the allocator's chunk header as a TLS range, and the tracer dies
# ("Tracer caught signal 11"). Where the block lands depends on every earlier allocation, so this
# moves the heap until it lands there, checks that the runtime's guess really kills the tracer, and
# then checks that the test binary, with its own sanitizer defaults, passes.
#   tls_guess.sh FRONTEND_TESTS_BINARY
# Exit 77 (skipped) when this runtime or driver shows no such block.
set -uo pipefail
bin=$1
test=FrontendTest.DrawsCubePanelAndLabel
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
log=$(mktemp); trap 'rm -f "$log"' EXIT

# Address of the first dynamic TLS block on the heap, with N blocks of SIZE taken.
block_at() {
    IRONVALE_TEST_HEAP_SHIFT="$1:$2" ASAN_OPTIONS=intercept_tls_get_addr=1:verbosity=2:detect_leaks=0 \
        "$bin" --gtest_filter="$test" >"$log" 2>&1
    awk '/__tls_get_addr: 0x.*tls_beg:/ {b=$0; sub(/.*tls_beg: /, "", b); sub(/;.*/, "", b); next}
         /Can.t guess glibc version|glibc >=2.19 suspected/ && b != "" {print b; exit}' "$log"
}

base=$(block_at 0 1)
[ -n "$base" ] || { echo "no dynamic TLS block on the heap here"; exit 77; }
# Find the size class of the block: the shift that moves it by one step.
step=0; size=0
for s in 8 16 24 32 48 64 96 128; do
    moved=$(block_at 1 "$s")
    if [ -n "$moved" ] && [ "$moved" != "$base" ]; then step=$(( moved - base )); size=$s; break; fi
done
[ "$step" -gt 0 ] || { echo "the block does not move with the heap"; exit 77; }
# Blocks to take so that it starts 16 bytes into a page.
n=-1
for k in $(seq 0 4095); do
    if (( (base + k * step) % 4096 == 16 )); then n=$k; break; fi
done
[ "$n" -ge 0 ] || { echo "no shift puts the block 16 bytes into a page"; exit 77; }
landed=$(block_at "$n" "$size")
(( landed % 4096 == 16 )) || { echo "the block did not land where computed ($landed)"; exit 77; }

IRONVALE_TEST_HEAP_SHIFT="$n:$size" ASAN_OPTIONS=intercept_tls_get_addr=1 "$bin" --gtest_filter="$test" >"$log" 2>&1
if ! grep -q "Tracer caught signal" "$log"; then
    echo "this runtime survives the guessed range; nothing to check"
    exit 77
fi
echo "with __tls_get_addr intercepted the tracer dies (block at $landed, $n blocks of $size bytes taken)"

IRONVALE_TEST_HEAP_SHIFT="$n:$size" "$bin" --gtest_filter="$test" >"$log" 2>&1
rc=$?
if [ $rc -ne 0 ]; then
    cat "$log"
    echo "FAILED: the test binary's own sanitizer defaults do not survive it (exit $rc)"
    exit 1
fi
echo "the test binary's defaults pass"
