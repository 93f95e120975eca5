#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer and UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs them several at once.
#   ./fuzz.sh [seconds per target, default 600] [target name pattern, default all]
# A finding fails its target and leaves the input in build-fuzz/fuzz/work/<target>/.
set -euo pipefail
cd "$(dirname "$0")"
seconds=${1:-600}
pattern=${2:-.*}
bash tools/install-deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=Release -DQUIL_SANITIZE=ON \
  -DQUIL_WERROR=ON -DQUIL_TESTS=OFF -DQUIL_FUZZ=ON >/dev/null
cmake --build build-fuzz -j"${QUIL_JOBS:-$(nproc)}" --target fuzz
cd build-fuzz
QUIL_FUZZ_SECONDS=$seconds ctest --output-on-failure -j"${QUIL_JOBS:-$(nproc)}" --timeout $((seconds + 600)) \
  -R "^fuzz_($pattern)\$"
