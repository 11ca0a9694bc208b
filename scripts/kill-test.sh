#!/usr/bin/env bash
# Kills the game at random moments while the autoplay plays battle after battle on one data folder, and
# checks after each kill that the save still parses and that no stored balance went backwards.
#   scripts/kill-test.sh [KILLS] [PROGRAM]     (default 100 kills of build/cogwork; ./test runs 100)
# A battle takes under a second of the Release build; every fifth run is left to finish it, so rewards are
# credited and balances have something to lose. Exit status 1 on the first lost or damaged save.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-100}
program=${2:-build/cogwork}
key=${COGWORK_PREFS_KEY:-CogworkOffice024}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

# Prints "OK clips coffee briefcase", or what is wrong with the save.
check_save() {
  python3 - "$data" "$key" <<'PY'
import json, os, subprocess, sys
folder, key = sys.argv[1], sys.argv[2]
path = os.path.join(folder, "prefs.json")
corrupt = [n for n in os.listdir(folder) if ".corrupt" in n]
if corrupt:
    print("set aside as damaged: " + ", ".join(corrupt)); sys.exit(0)
if not os.path.exists(path):
    print("OK 0 0 0"); sys.exit(0)
try:
    doc = json.load(open(path))
    values = doc["values"]
    assert doc["version"] == 1 and isinstance(values, dict)
except Exception as e:
    print("does not parse: %s" % e); sys.exit(0)
def balance(name):
    stored = values.get(name)
    if stored is None:
        return 0
    plain = subprocess.run(["openssl", "enc", "-d", "-aes-128-cbc", "-K", key.encode().hex(), "-iv", "0" * 32,
                            "-base64", "-A"], input=stored.encode(), capture_output=True)
    return int(plain.stdout.decode()) if plain.returncode == 0 else -1
print("OK %d %d %d" % tuple(balance(k) for k in ("PapperClipsCount", "CoffeePointsCount", "GoldenBriefcaseCount")))
PY
}

previous=(0 0 0)
killed=0 finished=0 lost=0 busy=0
start=$(date +%s)
for ((run = 1; killed < kills; ++run)); do
  "$program" --headless --autoplay --seed "$run" --data-dir "$data" >/dev/null 2>"$data/.stderr" &
  pid=$!
  if ((run % 5 == 0)); then
    wait "$pid" && status=0 || status=$?
    ((++finished))
  else
    sleep "$(python3 -c "import random; print(round(random.uniform(0.02, 0.6), 3))")"
    if kill -KILL "$pid" 2>/dev/null; then ((++killed)); fi
    wait "$pid" 2>/dev/null && status=0 || status=$?
  fi
  # A killed game's lock goes with it: the next one must never find the folder in use.
  if grep -q "in use" "$data/.stderr"; then ((++busy)); fi
  read -r verdict clips coffee briefcase <<<"$(check_save)" || true
  if [ "$verdict" != "OK" ]; then
    echo "kill test: after run $run the save $verdict $clips $coffee $briefcase"
    exit 1
  fi
  now=("$clips" "$coffee" "$briefcase")
  for i in 0 1 2; do
    if ((now[i] < previous[i])); then
      echo "kill test: after run $run a balance went backwards: ${previous[*]} -> ${now[*]}"
      ((++lost))
    fi
  done
  previous=("${now[@]}")
done
echo "kill test: $killed kills and $finished whole battles in $(($(date +%s) - start)) s;" \
  "balances ${previous[*]}; $lost values lost; $busy starts found the folder in use"
((lost == 0 && busy == 0))
