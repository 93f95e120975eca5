#!/usr/bin/env bash
# Runs one fuzz target: run_target.sh <fuzzer> <seed builder> <work folder>.
# The seeds are written afresh, the corpus grows in <work>/corpus across runs, and the run
# lasts QUIL_FUZZ_SECONDS (default 20). A finding leaves its input in <work>/ and fails.
set -euo pipefail
fuzzer=$1 seeds=$2 work=$3
seconds=${QUIL_FUZZ_SECONDS:-20}
rm -rf "$work/seeds"
mkdir -p "$work/seeds" "$work/corpus"
"$seeds" "$work/seeds"
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
cd "$work"
exec "$fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 -artifact_prefix="$work/" "$work/corpus" "$work/seeds"
