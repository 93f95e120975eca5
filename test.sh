#!/usr/bin/env bash
# Builds every test under AddressSanitizer and UndefinedBehaviorSanitizer (the "test" preset of
# CMakePresets.json, in build-test/) and runs them all, the fuzz targets' replays among them.
# Arguments go to ctest (e.g. -R Sprite). QUIL_FUZZ_SECONDS=n then also runs every fuzz target
# under libFuzzer for n seconds when clang is there (./fuzz.sh; default 0, none).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/install-deps.sh
cmake --preset test >/dev/null
cmake --build build-test -j"${QUIL_JOBS:-$(nproc)}"
(cd build-test && ctest --output-on-failure -j"${QUIL_JOBS:-$(nproc)}" "$@")
seconds=${QUIL_FUZZ_SECONDS:-0}
if [ "$seconds" != 0 ] && command -v clang++ >/dev/null; then
  QUIL_SWEEP_SKIP=1 ./fuzz.sh "$seconds"  # ctest swept a share of the saved words
fi
