#!/usr/bin/env bash
# Memory after a whole game: the game plays fifteen right answers (every effect, the lifelines
# untouched) under Xvfb with openbox and SDL's dummy audio driver, then its RSS and PSS are read
# from /proc/PID/smaps_rollup, against the anchor (a frameless blue 700 x 550 Qt window,
# build/bench/bench_blue_window) running beside it. Goals: RSS at most the anchor's + 12 MiB,
# PSS at most + 10 MiB.
# Usage: bench/game_memory.sh [GAME_PROGRAM...]   (default build/kvizarij)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
tool=$build/kvizarij-bank
games=("$@")
[ ${#games[@]} -gt 0 ] || games=("$build/kvizarij")
for i in "${!games[@]}"; do games[$i]=$(realpath "${games[$i]}"); done
source "$root/tests/e2e/x11session.sh"
work=$(mktemp -d)
trap 'kill ${anchor:-} 2>/dev/null; stop_x; rm -rf "$work"' EXIT
cp -r "$build/game"/. "$work"/
cd "$work"
start_x

kib() { awk -v k="$2:" '$1 == k {print $2}' "/proc/$1/smaps_rollup"; }
"$build/bench/bench_blue_window" &
anchor=$!
for program in "${games[@]}"; do
  rm -f spisok.txt
  SDL_AUDIODRIVER=dummy "$program" 2>/dev/null &
  GAME_PID=$!
  win=$(find_window "Квизарий 2.1" 15)
  sleep 1
  click_at "$win" 31 15  # Start
  for _ in $(seq 30); do [ -s spisok.txt ] && break; sleep 0.1; done
  for k in $(seq 15); do
    right=$("$tool" decode spisok.txt | sed -n "${k}p" |
      awk -F'*' '{for (i = 3; i <= 6; i++) if (substr($i, 1, 1) == "#") print i - 2}')
    case $right in 1) x=70 y=460 ;; 2) x=367 y=460 ;; 3) x=70 y=504 ;; 4) x=367 y=504 ;; esac
    click_at "$win" "$x" "$y"
    sleep 2.3
  done
  sleep 3
  python3 -c "import sys; r, p, ar, ap = (int(v) / 1024 for v in sys.argv[2:6])
print(f'{sys.argv[1]}\n  after a whole game: RSS {r:.1f} MiB (+{r - ar:.1f}, goal <= +12)   PSS {p:.1f} MiB (+{p - ap:.1f}, goal <= +10)   anchor {ar:.1f} / {ap:.1f}')" \
    "$program" "$(kib $GAME_PID Rss)" "$(kib $GAME_PID Pss)" "$(kib $anchor Rss)" "$(kib $anchor Pss)"
  kill "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
done
