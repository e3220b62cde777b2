#!/usr/bin/env bash
# Draws a game from a bank of about 1 GiB and compares with `wc -l` on the same bank, in the
# same run, with the bank in the page cache for both. The draw reads the bank twice (count,
# then sample); the goal is at most 2.5 times wc's time and under 16 MiB at its peak.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tool=${1:-$root/build/kvizarij-bank}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

line=$(printf 'Какая река длиннее всех в Европе?*Волга: около 3530 км*Дунай*#Волга*Днепр*Урал*' | "$tool" encode)
printf '%s\r\n' "$line" > bank0.txt
for _ in 1 2 3 4 5 6; do cat bank0.txt bank0.txt bank0.txt bank0.txt > b && cat b b b b > bank0.txt; done
# Doubling to about 1 GiB.
cp bank0.txt bank.txt
while [ "$(stat -c %s bank.txt)" -lt $((1024 * 1024 * 1024)) ]; do cat bank.txt bank.txt > b && mv b bank.txt; done
head -c 100000 bank0.txt > b && mv b bank0.txt
echo "bank.txt: $(stat -c %s bank.txt) bytes"
cat bank.txt > /dev/null

best() {  # fastest of three runs, in seconds
  python3 - "$@" <<'PY'
import resource, subprocess, sys, time
best = None
for _ in range(3):
    t = time.perf_counter()
    subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL, check=True)
    d = time.perf_counter() - t
    best = d if best is None else min(best, d)
print(f"{best:.3f}")
PY
}
wc_s=$(best wc -l bank.txt)
draw_s=$(best "$tool" draw)
# GNU time reads the draw's own peak; a parent's fork would count the parent's memory too.
draw_kib=$(/usr/bin/time -f %M "$tool" draw 2>&1 >/dev/null | tail -n 1)
python3 - "$wc_s" "$draw_s" "$draw_kib" <<'PY'
import sys
wc, draw, kib = float(sys.argv[1]), float(sys.argv[2]), int(sys.argv[3])
ratio = draw / wc
print(f"wc -l: {wc:.3f} s   draw: {draw:.3f} s   ratio: {ratio:.2f} (goal <= 2.5)   peak: {kib / 1024:.1f} MiB (goal < 16)")
sys.exit(0 if ratio <= 2.5 and kib < 16 * 1024 else 1)
PY
