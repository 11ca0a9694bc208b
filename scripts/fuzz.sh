#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, and runs each for a bounded time from its seed corpus.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]      (default 5)
# New inputs go to a scratch folder, so the repository's corpus changes only by hand: an input that found a
# fault is fixed and then kept under tests/fuzz/corpus/<target>/. A target that crashes stops the script
# with status 1 and leaves the input as build-fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-5}
jobs=$(nproc 2>/dev/null || echo 2)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
  -DCMAKE_CXX_COMPILER=clang++-14 -DCOGWORK_FUZZ=ON -DCOGWORK_BUILD_TESTS=OFF -DCOGWORK_BUILD_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$jobs"

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
status=0
for corpus in tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  mkdir -p "$scratch/$target"
  log="$scratch/$target.log"
  if SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
      "build-fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
      -timeout=10 -artifact_prefix=build-fuzz/ "$scratch/$target" "$corpus" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "fuzz $target: ${runs:-?} runs in ${seconds} s, no crash"
  else
    echo "fuzz $target: FAILED"
    tail -40 "$log"
    status=1
  fi
done
exit "$status"
