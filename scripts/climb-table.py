#!/usr/bin/env python3
"""Plays the autoplay campaign on several seeds at once and prints, per battle number, the waves reached,
the game minutes, the floor started on and the floor reached (min / median / max over the seeds), with
the lobby's purchases. Usage: scripts/climb-table.py [--game build/cogwork] [--seeds 1-10] [--battles 20]
[--jobs 6] [--content DIR] [--keep DIR]"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor


def seeds_of(text):
    first, _, last = text.partition("-")
    return list(range(int(first), int(last or first) + 1))


def play(game, seed, battles, folder, content):
    report = os.path.join(folder, f"seed{seed}.json")
    cmd = [game, "--headless", "--autoplay", "--seed", str(seed), "--battles", str(battles), "--report", report]
    if content:
        cmd += ["--content", content]
    done = subprocess.run(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if done.returncode != 0:
        sys.exit(f"seed {seed}: {' '.join(cmd)} exited {done.returncode}: {done.stderr.strip()}")
    with open(report) as f:
        return json.load(f)


def spread(values, fmt="{:g}"):
    if not values:
        return "-"
    return f"{fmt.format(statistics.median(values))} [{fmt.format(min(values))}–{fmt.format(max(values))}]"


def bought(entry):
    return bool(entry.get("hired")) or entry.get("upgrades", 0) > 0


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", default=os.path.join(os.path.dirname(__file__), "..", "build", "cogwork"))
    parser.add_argument("--seeds", default="1-10")
    parser.add_argument("--battles", type=int, default=20)
    parser.add_argument("--jobs", type=int, default=6)
    parser.add_argument("--content", help="folder of the content to play (default: the game's own)")
    parser.add_argument("--keep", help="folder to keep the reports in")
    args = parser.parse_args()
    seeds = seeds_of(args.seeds)
    folder = args.keep or tempfile.mkdtemp(prefix="climb-")
    os.makedirs(folder, exist_ok=True)
    # Six at once at most: the machine is shared.
    with ThreadPoolExecutor(max_workers=max(1, min(args.jobs, 6))) as pool:
        reports = dict(zip(seeds, pool.map(lambda s: play(args.game, s, args.battles, folder, args.content), seeds)))

    print("| battle | waves reached | minutes | floor started | floor reached | waves played | hearts-lost waves | bought in lobby |")
    print("|---|---|---|---|---|---|---|---|")
    problems = []
    for n in range(1, args.battles + 1):
        rows = [r["battles"][n - 1] for r in reports.values() if len(r["battles"]) >= n]
        waves = [b["waves_reached"] for b in rows]
        minutes = [b["sim_seconds"] / 60 for b in rows]
        played = [b["waves_reached"] - (b["floor"] - 1) * 5 for b in rows]
        buys = sum(1 for b in rows if bought(b))
        print(f"| {n} | {spread(waves)} | {spread(minutes, '{:.1f}')} | {spread([b['floor'] for b in rows])} | "
              f"{spread([b['floor_reached'] for b in rows])} | {spread(played)} | "
              f"{spread([b['hearts_lost_waves'] for b in rows])} | {buys}/{len(rows)} |")
        if max(minutes) > 15:
            problems.append(f"battle {n}: a battle of {max(minutes):.1f} minutes")
        med = statistics.median(minutes)
        if not 4 <= med <= 10:
            problems.append(f"battle {n}: median {med:.1f} minutes")
        if min(played) < 3:
            problems.append(f"battle {n}: a battle ended within its first two waves")
        if statistics.median([b["hearts_lost_waves"] for b in rows]) < 3:
            problems.append(f"battle {n}: median battle loses hearts in fewer than 3 waves")

    print()
    sim = sum(r["sim_seconds"] for r in reports.values())
    wall = sum(r["wall_seconds"] for r in reports.values())
    lobby_share = []
    for seed, r in sorted(reports.items()):
        b = r["battles"]
        climb = b[-1]["floor_reached"] - b[0]["floor_reached"]
        late = [e for e in b[9:19]]
        share = sum(1 for e in late if bought(e)) / max(len(late), 1)
        lobby_share.append(share)
        left = b[-1].get("balances", {})
        print(f"seed {seed}: end {r['end']}, climb +{climb} floors, bought in {share:.0%} of lobbies 10-19 "
              f"(after battles 10..19), left {left.get('paper_clips', '?')} clips / "
              f"{left.get('coffee_points', '?')} coffee, {r['sim_seconds'] / max(r['wall_seconds'], 1e-9):.0f}x real time")
        if climb < 3:
            problems.append(f"seed {seed}: climbs only {climb} floors")
    content = args.content or os.path.join(os.path.dirname(__file__), "..", "content")
    with open(os.path.join(content, "defs", "levels.json")) as f:
        last_wave = max(len(level["Waves"]) for level in json.load(f)["levels"])
    highest = max(b["waves_reached"] for r in reports.values() for b in r["battles"])
    print(f"\nhighest wave reached {highest}, last authored wave {last_wave}")
    if highest >= last_wave:
        problems.append(f"a run reached the last authored wave ({highest} of {last_wave})")
    print(f"\nmedian seed buys in {statistics.median(lobby_share):.0%} of the lobbies after battles 10..19; "
          f"{sim / max(wall, 1e-9):.0f}x real time over all seeds")
    if statistics.median(lobby_share) < 0.5:
        problems.append("the median seed buys in fewer than half of the late lobbies")
    print("\n" + ("\n".join("MISSED: " + p for p in problems) if problems else "every target met"))
    print(f"reports in {folder}")


if __name__ == "__main__":
    main()
