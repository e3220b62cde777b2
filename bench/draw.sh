#!/usr/bin/env bash
# Draws a game from a bank of about 1 GiB and compares it with `wc -l` on the same bank: the
# two run in turn, pair after pair, with the bank in the page cache for both, and the medians
# are compared. Goal: the draw at most 1.15 times wc's time and under 4 MiB at its peak.
#   bench/draw.sh [TOOL...]   each TOOL (default build/kvizarij-bank) takes its turn in every
#                             round, so an older build can be measured beside the new one
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tools=("$@")
[ ${#tools[@]} -gt 0 ] || tools=("$root/build/kvizarij-bank")
for i in "${!tools[@]}"; do tools[$i]=$(realpath "${tools[$i]}"); done
rounds=${KV_DRAW_ROUNDS:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

line=$(printf 'Какая река длиннее всех в Европе?*Волга: около 3530 км*Дунай*#Волга*Днепр*Урал*' | "${tools[0]}" encode)
printf '%s\r\n' "$line" > bank0.txt
for _ in 1 2 3 4 5 6; do cat bank0.txt bank0.txt bank0.txt bank0.txt > b && cat b b b b > bank0.txt; done
# Doubling past 1 GiB, then cut to exactly 1 GiB (a last line without its line end is a line).
cp bank0.txt bank.txt
while [ "$(stat -c %s bank.txt)" -lt $((1024 * 1024 * 1024)) ]; do cat bank.txt bank.txt > b && mv b bank.txt; done
head -c $((1024 * 1024 * 1024)) bank.txt > b && mv b bank.txt
head -c 100000 bank0.txt > b && mv b bank0.txt
echo "bank.txt: $(stat -c %s bank.txt) bytes, $rounds rounds"
cat bank.txt > /dev/null

python3 - "$rounds" "${tools[@]}" <<'PY'
import os, statistics, subprocess, sys, time

rounds = int(sys.argv[1])
tools = sys.argv[2:]

def timed(cmd):
    t = time.perf_counter()
    subprocess.run(cmd, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - t

def peak_kib(cmd):
    # GNU time reads the child's own peak; a parent's fork would count the parent's memory too.
    r = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, stdout=subprocess.DEVNULL,
                       stderr=subprocess.PIPE, text=True, check=True)
    return int(r.stderr.strip().splitlines()[-1])

wc = ["wc", "-l", "bank.txt"]
timed(wc)  # warm-up
times = {t: [] for t in tools}
wc_times = []
for _ in range(rounds):
    wc_times.append(timed(wc))
    for t in tools:
        times[t].append(timed([t, "draw"]))
wc_med = statistics.median(wc_times)
print(f"wc -l median: {wc_med:.3f} s")
ok = True
for t in tools:
    med = statistics.median(times[t])
    ratio = med / wc_med
    kib = peak_kib([t, "draw"])
    good = ratio <= 1.15 and kib < 4 * 1024
    ok = ok and good
    print(f"{t}: draw median {med:.3f} s   ratio {ratio:.2f} (goal <= 1.15)   "
          f"peak {kib / 1024:.1f} MiB (goal < 4)   {'ok' if good else 'MISSED'}")
sys.exit(0 if ok else 1)
PY
