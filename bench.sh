#!/usr/bin/env bash
# Builds the benchmarks in Release and runs them.
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DQUIL_BENCH=ON -DQUIL_TESTS=ON >/dev/null
cmake --build build-bench -j"${QUIL_JOBS:-$(nproc)}"
for b in build-bench/bench/bench_*; do [ -x "$b" ] && "$b"; done
