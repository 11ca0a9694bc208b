#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz with clang's libFuzzer, AddressSanitizer and
# UndefinedBehaviorSanitizer into build-fuzz/, and runs each for a bounded time from its seed corpus.
#   scripts/fuzz.sh [SECONDS_PER_TARGET]      build, then run (default 5 s a target)
#   scripts/fuzz.sh --build-only              build only (./test builds while other steps run)
#   scripts/fuzz.sh --run-only [SECONDS]      run what was built
# Each target is one process on one core for its time; as many run at once as there are cores.
# New inputs go to a scratch folder, so the repository's corpus changes only by hand: an input that found a
# fault is fixed and then kept under tests/fuzz/corpus/<target>/. A target that crashes makes the script
# exit with status 1 and leaves the input as build-fuzz/crash-*.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/deps.sh
build=1 run=1
case "${1:-}" in
  --build-only) run=0; shift ;;
  --run-only) build=0; shift ;;
esac
seconds=${1:-5}
slots=$(cogwork_jobs)

if ((build)); then
  # Line tables are all a crash report needs.
  cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang-14 \
    -DCMAKE_CXX_COMPILER=clang++-14 "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -gline-tables-only -DNDEBUG" \
    -DCOGWORK_FUZZ=ON -DCOGWORK_BUILD_TESTS=OFF -DCOGWORK_BUILD_BENCH=OFF >/dev/null
  cmake --build build-fuzz $(cogwork_build_jobs)
fi
((run)) || exit 0

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fuzz_one() {
  local target=$1 corpus=$2
  mkdir -p "$scratch/$target"
  if SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 \
      "build-fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 -rss_limit_mb=2048 \
      -timeout=10 -artifact_prefix=build-fuzz/ "$scratch/$target" "$corpus" >"$scratch/$target.log" 2>&1; then
    touch "$scratch/$target.passed"
  fi
}
targets=()
for corpus in tests/fuzz/corpus/*/; do
  target=$(basename "$corpus")
  targets+=("$target")
  while (($(jobs -rp | wc -l) >= slots)); do wait -n || true; done
  fuzz_one "$target" "$corpus" &
done
wait
status=0
for target in "${targets[@]}"; do
  if [ -f "$scratch/$target.passed" ]; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$scratch/$target.log")
    echo "fuzz $target: ${runs:-?} runs in ${seconds} s, no crash"
  else
    echo "fuzz $target: FAILED"
    tail -40 "$scratch/$target.log"
    status=1
  fi
done
exit "$status"
