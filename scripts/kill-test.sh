#!/usr/bin/env bash
# Kills the game at random moments while the autoplay plays battle after battle on a data folder, and
# checks after each kill that the save still parses, that nothing was set aside as damaged and that no stored
# balance went backwards; after each battle left to finish, that the reward it reports is in the save.
#   scripts/kill-test.sh [KILLS] [PROGRAM]     (default 100 kills of build/cogwork; ./test runs 100)
# Every fifth run is left to finish its battle, so rewards are credited and balances have something to lose;
# the others are killed at a random moment of their battle.
# Runs stay short whatever the save holds: every battle stops at 20 waves at most (one on a fresh save ends
# by itself after 8 to 14), and every ten runs the game starts over on a fresh folder, so the test's time
# does not grow with the progress the save has made. Exit status 1 on the first lost or damaged save.
set -euo pipefail
cd "$(dirname "$0")/.."
kills=${1:-100}
program=${2:-build/cogwork}
key=${COGWORK_PREFS_KEY:-CogworkOffice024}
max_waves=${COGWORK_KILL_MAX_WAVES:-20}
runs_per_folder=${COGWORK_KILL_RUNS_PER_FOLDER:-10}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
data=$scratch/data
mkdir "$data"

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
# Prints "clips coffee" of the reward a finished run reports, "0 0" when it credited none.
reward_of() {
  python3 - "$1" <<'PY'
import json, sys
try:
    reward = json.load(open(sys.argv[1])).get("reward", {})
    print(int(reward.get("paper_clips", 0)), int(reward.get("coffee_points", 0)))
except Exception as e:
    print("unreadable report: %s" % e); sys.exit(1)
PY
}

report=$scratch/report.json
run_ms=600
for ((run = 1; killed < kills; ++run)); do
  if ((run > 1 && (run - 1) % runs_per_folder == 0)); then
    rm -rf "$data" && mkdir "$data"
    previous=(0 0 0)
  fi
  rm -f "$report"
  "$program" --headless --autoplay --seed "$run" --max-waves "$max_waves" --data-dir "$data" --report "$report" \
    >/dev/null 2>"$scratch/stderr" &
  pid=$!
  if ((run % 5 == 0)); then
    started=$(date +%s%N)
    wait "$pid" && status=0 || status=$?
    run_ms=$((($(date +%s%N) - started) / 1000000))
    ((++finished))
  else
    # Anywhere in a run as long as the last one that finished, however fast or busy the machine: also while
    # the reward is being stored at the end. A run over before its moment comes is not a kill.
    span=$((run_ms > 40 ? run_ms : 40))
    wait_ms=$((10 + RANDOM % span))
    sleep "$((wait_ms / 1000)).$(printf '%03d' $((wait_ms % 1000)))"
    if kill -KILL "$pid" 2>/dev/null; then ((++killed)); fi
    wait "$pid" 2>/dev/null && status=0 || status=$?
  fi
  # A killed game's lock goes with it: the next one must never find the folder in use.
  if grep -q "in use" "$scratch/stderr"; then ((++busy)); fi
  read -r verdict clips coffee briefcase <<<"$(check_save)" || true
  if [ "$verdict" != "OK" ]; then
    echo "kill test: after run $run the save $verdict $clips $coffee $briefcase"
    exit 1
  fi
  now=("$clips" "$coffee" "$briefcase")
  if ((run % 5 == 0)); then
    if ((status != 0)); then
      echo "kill test: run $run, left to finish, exited with status $status:"
      tail -5 "$scratch/stderr"
      exit 1
    fi
    won=$(reward_of "$report") || { echo "kill test: run $run left an $won"; exit 1; }
    read -r won_clips won_coffee <<<"$won"
    if ((now[0] < previous[0] + won_clips || now[1] < previous[1] + won_coffee)); then
      echo "kill test: after run $run the reward it credited ($won_clips clips, $won_coffee coffee) is not all" \
        "in the save: ${previous[*]} -> ${now[*]}"
      ((++lost))
    fi
  fi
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
