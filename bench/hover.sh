#!/usr/bin/env bash
# CPU per pointer in-and-out of answer A in the real program, against the anchor window
# (bench_hover_anchor: the same rectangle repainted from pictures already in memory), driven by
# xdotool under Xvfb with openbox. Each round measures every program in turn, so the machine's
# load falls on all alike; a program's CPU is utime + stime from /proc/PID/stat while the pointer
# goes in and out N times, less what it spends idle over the same time (the music mixing).
# Goal: the game at most 1.6 times the anchor (median of the rounds).
# Usage: bench/hover.sh [GAME ...]   (default build/kvizarij; name an older build to compare)
# Environment: HOVER_MOVES (in-and-outs per measurement, 1000), HOVER_ROUNDS (5).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
anchor=$root/build/bench/bench_hover_anchor
games=()
for g in "$@"; do games+=("$(realpath "$g")"); done
[ ${#games[@]} -gt 0 ] || games=("$root/build/kvizarij")
moves=${HOVER_MOVES:-1000}
rounds=${HOVER_ROUNDS:-5}
goal=1.6
in_x=90 out_x=30 y=460  # client points on answer A's picture and on the background beside it

source "$root/tests/e2e/x11session.sh"
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; stop_x; rm -rf "$work"' EXIT
cp -r "$root/build/game/." "$work/"
cd "$work"
start_x
tick=$(getconf CLK_TCK)

names=() wins=() procs=()
launch() {  # name, command...
  local name=$1 title
  shift
  SDL_AUDIODRIVER=dummy "$@" >"$work/launch${#procs[@]}.log" 2>&1 &
  pids+=($!)
  procs+=($!)
  names+=("$name")
}
for g in "${games[@]}"; do launch "$g" "$g"; done
launch anchor "$anchor" "$work/images/vara.jpg" "$work/images/vara1.jpg"

# Windows in launch order; every game window bears the same title, so take them as they come.
find_windows() {
  local want=$1 title=$2 found=""
  for _ in $(seq 150); do
    found=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true)
    [ "$(echo "$found" | grep -c .)" -ge "$want" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "only $(echo "$found" | grep -c .) of $want windows named $title appeared" >&2; cat "$work"/*.log >&2
  return 1
}
# Launched one after another, the game windows are matched to their processes by _NET_WM_PID.
game_wins=$(find_windows ${#games[@]} "Квизарий 2.1")
for i in "${!games[@]}"; do
  for w in $game_wins; do
    [ "$(xprop -id "$w" _NET_WM_PID | awk '{print $3}')" = "${procs[$i]}" ] && wins[$i]=$w
  done
done
wins[${#games[@]}]=$(find_windows 1 HoverAnchor)
sleep 1

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

measure() {  # index -> prints microseconds per in-and-out
  local i=$1 w=${wins[$1]} pid=${procs[$1]} ox oy a b c d t0 t1
  xdotool windowmove "$w" 162 109 windowactivate --sync "$w" >/dev/null 2>&1 || true
  sleep 0.3
  read -r ox oy < <(window_origin "$w")
  xdotool mousemove $((ox + out_x)) $((oy + y))
  sleep 0.3
  local cmd=()
  for _ in $(seq "$moves"); do cmd+=(mousemove $((ox + in_x)) $((oy + y)) sleep 0.003 mousemove $((ox + out_x)) $((oy + y)) sleep 0.003); done
  a=$(cpu_ticks "$pid"); t0=$(date +%s.%N)
  xdotool "${cmd[@]}"
  sleep 0.2
  b=$(cpu_ticks "$pid"); t1=$(date +%s.%N)
  # The same time without moves: what the program spends anyway.
  c=$(cpu_ticks "$pid")
  sleep "$(awk -v a="$t0" -v b="$t1" 'BEGIN {print b - a}')"
  d=$(cpu_ticks "$pid")
  echo "$(( ((b - a) - (d - c)) * 1000000 / tick / moves ))"
}

echo "µs of CPU per in-and-out ($moves in-and-outs per measurement, $rounds rounds)"
printf '%-6s' round; for n in "${names[@]}"; do printf ' | %s' "$n"; done; echo
results=$(mktemp)
for r in $(seq "$rounds"); do
  printf '%-6s' "$r"
  for i in "${!names[@]}"; do
    m=$(measure "$i")
    printf ' | %s' "$m"
    echo "$i $m" >> "$results"
  done
  echo
done
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
anchor_index=$(( ${#names[@]} - 1 ))
anchor_median=$(awk -v i="$anchor_index" '$1 == i {print $2}' "$results" | median)
echo "median: anchor $anchor_median µs"
for i in "${!games[@]}"; do
  m=$(awk -v i="$i" '$1 == i {print $2}' "$results" | median)
  awk -v n="${names[$i]}" -v m="$m" -v a="$anchor_median" -v g="$goal" \
    'BEGIN {r = m / a; printf "median: %s %s µs = %.2f× the anchor (goal <= %s): %s\n", n, m, r, g, (r <= g ? "met" : "MISSED")}'
done
rm -f "$results"
