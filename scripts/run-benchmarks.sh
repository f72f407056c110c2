#!/bin/sh
# Runs every benchmark program of a build folder.
set -eu
build="$1"
found=0
for b in "$build"/bench/bench_*; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    found=1
    echo "== $(basename "$b")"
    "$b"
done
[ "$found" -eq 1 ] || echo "run-benchmarks: no benchmarks in $build/bench"
