#!/usr/bin/env bash
# `ironvale.sh run` leaves stdout to the game: whatever setting up and building print goes to
# stderr. The package check, cmake and the game are stand-ins here, so nothing is built.
# Usage: run_stdout.sh IRONVALE_SH
set -euo pipefail
src=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/repo/build/release/app"
cp "$src" "$work/repo/ironvale.sh"
cat > "$work/bin/dpkg-query" <<'SH'
#!/bin/sh
printf 'install ok installed'
SH
cat > "$work/bin/cmake" <<'SH'
#!/bin/sh
echo "-- Configuring done"
echo "[1/1] Linking CXX executable app/ironvale"
echo "ninja: no work to do."
SH
cat > "$work/repo/build/release/app/ironvale" <<'SH'
#!/bin/sh
echo '{"cmd":"scene","ok":true}'
SH
chmod +x "$work/bin/dpkg-query" "$work/bin/cmake" "$work/repo/build/release/app/ironvale"
out=$(PATH="$work/bin:$PATH" bash "$work/repo/ironvale.sh" run --headless 2>"$work/err")
if [ "$out" != '{"cmd":"scene","ok":true}' ]; then
    echo "stdout carried more than the game's lines:"; printf '%s\n' "$out"; exit 1
fi
grep -q "ninja: no work to do." "$work/err" || { echo "the build's output did not reach stderr"; exit 1; }
