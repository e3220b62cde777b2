#!/usr/bin/env bash
# CPU of the game while it waits for the player, against the anchor (a frameless blue 700 x 550
# Qt window, build/bench/bench_blue_window) idling beside it over the same seconds, on a private
# Xvfb with openbox and SDL's dummy audio driver. Three states: music playing; sound switched
# off; window minimised (sound on, so the music is paused). CPU is the run time of every thread
# from /proc/PID/task/*/schedstat, in nanoseconds.
# Goals: under 0.05 % of a core while nothing plays, under 0.5 % while the music plays.
# Usage: bench/idle.sh [GAME_PROGRAM...]   (default build/kvizarij; SECONDS_PER_STATE=15)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$root/build}
window=${SECONDS_PER_STATE:-15}
games=("$@")
[ ${#games[@]} -gt 0 ] || games=("$build/kvizarij")
for i in "${!games[@]}"; do games[$i]=$(realpath "${games[$i]}"); done
source "$root/tests/e2e/x11session.sh"
work=$(mktemp -d)
trap 'kill ${anchor:-} 2>/dev/null; stop_x; rm -rf "$work"' EXIT
cp -r "$build/game"/. "$work"/
cd "$work"
start_x

cpu_ns() {  # the run time of every live thread of $1, summed
  cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {printf "%d\n", s}'
}
# Percent of a core that $1 and the anchor spent over the next $window seconds.
measure() {
  local label=$1 g0 a0 g1 a1
  g0=$(cpu_ns "$GAME_PID") a0=$(cpu_ns "$anchor")
  sleep "$window"
  g1=$(cpu_ns "$GAME_PID") a1=$(cpu_ns "$anchor")
  python3 -c "import sys; g, a = (int(sys.argv[2]) - int(sys.argv[1])), (int(sys.argv[4]) - int(sys.argv[3])); w = float(sys.argv[5]) * 1e9
print(f'  {sys.argv[6]:26} game {100 * g / w:6.3f} %   anchor {100 * a / w:6.3f} %')" "$g0" "$g1" "$a0" "$a1" "$window" "$label"
}

"$build/bench/bench_blue_window" &
anchor=$!
for program in "${games[@]}"; do
  echo "$program"
  rm -f spisok.txt
  SDL_AUDIODRIVER=dummy "$program" 2>/dev/null &
  GAME_PID=$!
  win=$(find_window "Квизарий 2.1" 15)
  xdotool mousemove 0 0
  sleep 3
  measure "music playing (goal < 0.5)"
  click_at "$win" 670 526  # the sound switch: off
  xdotool mousemove 0 0
  sleep 3
  measure "sound off (goal < 0.05)"
  click_at "$win" 670 526  # on again
  sleep 1
  click_at "$win" 662 15  # minimise
  xdotool mousemove 0 0
  sleep 3
  measure "minimised (goal < 0.05)"
  kill "$GAME_PID"
  wait "$GAME_PID" 2>/dev/null || true
done
