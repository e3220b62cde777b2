#!/usr/bin/env bash
# CPU per pointer in-and-out of answer A in the real program, against the anchor window
# (bench_hover_anchor: the same rectangle repainted from pictures already in memory), driven by
# xdotool under Xvfb with openbox. The programs take turns in short runs of in-and-outs, so that
# the load of a shared machine falls on all alike. A program's CPU is the time all its threads
# ran (/proc/PID/task/*/schedstat: utime + stime to the nanosecond) during a run, less what it
# spends idle in the same time (the music's mixing), measured before the first run.
# Goal: the game at most 1.6 times the anchor.
# Usage: bench/hover.sh [GAME ...]   (default build/kvizarij; name an older build to compare)
# Environment: HOVER_MOVES (in-and-outs in all, per program, 2000), HOVER_RUN (in-and-outs per
# turn, 100).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
anchor=$root/build/bench/bench_hover_anchor
games=()
for g in "$@"; do games+=("$(realpath "$g")"); done
[ ${#games[@]} -gt 0 ] || games=("$root/build/kvizarij")
moves=${HOVER_MOVES:-2000}
run=${HOVER_RUN:-100}
goal=1.6
in_x=90 out_x=30 y=460  # client points on answer A's picture and on the background beside it

source "$root/tests/e2e/x11session.sh"
work=$(mktemp -d)
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; stop_x; rm -rf "$work"' EXIT
cp -r "$root/build/game/." "$work/"
cd "$work"
start_x

names=() wins=() procs=()
launch() {  # name, command...
  local name=$1
  shift
  SDL_AUDIODRIVER=dummy "$@" >"$work/launch${#procs[@]}.log" 2>&1 &
  pids+=($!)
  procs+=($!)
  names+=("$name")
}
for g in "${games[@]}"; do launch "$g" "$g"; done
launch anchor "$anchor" "$work/images/vara.jpg" "$work/images/vara1.jpg"

find_windows() {  # count, title -> the ids of that many visible windows of that title
  local want=$1 title=$2 found=""
  for _ in $(seq 150); do
    found=$(xdotool search --onlyvisible --name "^${title}\$" 2>/dev/null || true)
    [ "$(echo "$found" | grep -c .)" -ge "$want" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  echo "only $(echo "$found" | grep -c .) of $want windows named $title appeared" >&2
  cat "$work"/*.log >&2
  return 1
}
# Every game window bears the same title: each is matched to its process by _NET_WM_PID.
game_wins=$(find_windows ${#games[@]} "Квизарий 2.1")
for i in "${!games[@]}"; do
  for w in $game_wins; do
    [ "$(xprop -id "$w" _NET_WM_PID | awk '{print $3}')" = "${procs[$i]}" ] && wins[$i]=$w
  done
done
wins[${#games[@]}]=$(find_windows 1 HoverAnchor)
sleep 1

cpu_ns() { cat /proc/"$1"/task/*/schedstat | awk '{s += $1} END {printf "%d\n", s}'; }
now_ns() { date +%s%N; }

# Brings program $1's window to the same place in front, with the pointer beside answer A.
front() {
  local w=${wins[$1]} ox oy
  xdotool windowmove "$w" 162 109 windowactivate --sync "$w" >/dev/null 2>&1 || true
  read -r ox oy < <(window_origin "$w")
  xdotool mousemove $((ox + out_x)) $((oy + y))
  sleep 0.3
}

# Idle cost per second of each program, over two seconds in front and untouched.
idle=()
for i in "${!names[@]}"; do
  front "$i"
  a=$(cpu_ns "${procs[$i]}"); t=$(now_ns)
  sleep 2
  idle[$i]=$(awk -v c=$(( $(cpu_ns "${procs[$i]}") - a )) -v d=$(( $(now_ns) - t )) 'BEGIN {printf "%.6f\n", c / d}')
done

declare -A cpu=() wall=()
for i in "${!names[@]}"; do cpu[$i]=0; wall[$i]=0; done
turns=$(( (moves + run - 1) / run ))
for turn in $(seq "$turns"); do
  order=("${!names[@]}")
  if ((turn % 2 == 0)); then  # every other turn in reverse order
    reversed=()
    for ((k = ${#order[@]} - 1; k >= 0; k--)); do reversed+=("${order[$k]}"); done
    order=("${reversed[@]}")
  fi
  for i in "${order[@]}"; do
    front "$i"
    read -r ox oy < <(window_origin "${wins[$i]}")
    cmd=()
    for _ in $(seq "$run"); do
      cmd+=(mousemove $((ox + in_x)) $((oy + y)) sleep 0.003 mousemove $((ox + out_x)) $((oy + y)) sleep 0.003)
    done
    a=$(cpu_ns "${procs[$i]}"); t=$(now_ns)
    xdotool "${cmd[@]}"
    sleep 0.1
    cpu[$i]=$(( ${cpu[$i]} + $(cpu_ns "${procs[$i]}") - a ))
    wall[$i]=$(( ${wall[$i]} + $(now_ns) - t ))
  done
done

n=$((turns * run))
echo "CPU per pointer in-and-out of answer A, $n in-and-outs each, in turns of $run:"
per() {  # index -> µs per in-and-out, idle cost taken off
  awk -v c="${cpu[$1]}" -v w="${wall[$1]}" -v r="${idle[$1]}" -v n="$n" 'BEGIN {printf "%.0f\n", (c - r * w) / n / 1000}'
}
anchor_index=$(( ${#names[@]} - 1 ))
anchor_us=$(per "$anchor_index")
printf '  %-40s %6s µs (idle %.2f %% of a core)\n' anchor "$anchor_us" "$(awk -v r="${idle[$anchor_index]}" 'BEGIN {print r * 100}')"
for i in "${!games[@]}"; do
  us=$(per "$i")
  awk -v n="${names[$i]}" -v u="$us" -v a="$anchor_us" -v g="$goal" -v r="${idle[$i]}" \
    'BEGIN {x = u / a; printf "  %-40s %6s µs (idle %.2f %% of a core) = %.2f× the anchor (goal <= %s): %s\n", n, u, r * 100, x, g, (x <= g ? "met" : "MISSED")}'
done
