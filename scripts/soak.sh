#!/usr/bin/env bash
# A long run for leaks and slow growth: the autoplay plays WAVES waves (default 1000) on the sanitizer build
# against weakened enemies, so the bot keeps its hearts, and prints the resident memory (now and at its
# peak) every 100 waves; the last reading is missed when the game ends on that very wave.
#   scripts/soak.sh [WAVES] [PROGRAM]     (default 1000 waves of build-test/cogwork; not part of ./test)
set -euo pipefail
cd "$(dirname "$0")/.."
waves=${1:-1000}
program=${2:-build-test/cogwork}
work=$(mktemp -d)
trap 'rm -rf "$work"; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null || true' EXIT

# The game's own content, with every enemy slow, harmless and brittle.
cp -r content "$work/content"
python3 - "$work/content/defs/enemies.json" <<'PY'
import json, sys
path = sys.argv[1]
doc = json.load(open(path))
for enemy in doc["enemies"]:
    enemy.update({"Power": 0.01, "Speed": 0.1, "DamageResist": 0.01})
json.dump(doc, open(path, "w"), indent=2)
PY

mkfifo "$work/trace"
start=$(date +%s)
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=1 "$program" --headless --autoplay \
  --seed 1 --max-waves "$waves" --content "$work/content" --data-dir "$work/data" --trace "$work/trace" \
  --report "$work/report.json" &
pid=$!
done_waves=0
while IFS= read -r line; do
  case "$line" in
    *'"event":"wave_completed"'* | *'"event": "wave_completed"'*)
      ((++done_waves))
      if ((done_waves % 100 == 0)); then
        # The peak shows growth that comes and goes between two readings.
        rss=$(awk '/VmRSS/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
        peak=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
        echo "soak: wave $done_waves after $(($(date +%s) - start)) s, resident ${rss:-?} kB, peak ${peak:-?} kB"
      fi
      ;;
  esac
done <"$work/trace"
wait "$pid" && status=0 || status=$?
pid=
echo "soak: $done_waves waves in $(($(date +%s) - start)) s, exit status $status"
python3 -c "import json,sys; r=json.load(open(sys.argv[1])); print('soak: reached wave', r.get('waves_reached'), 'with', r.get('hearts_left'), 'hearts left')" "$work/report.json" || true
exit "$status"
