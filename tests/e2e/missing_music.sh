#!/usr/bin/env bash
# Without its music the program reports the error and ends with status 1 before any game window.
set -euo pipefail
program=$1 game=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11session.sh"
work=$(mktemp -d)
trap 'stop_x; rm -rf "$work"' EXIT
cp -r "$game"/. "$work"/
rm -f "$work/forhim2.wav"
cd "$work"
start_x
SDL_AUDIODRIVER=dummy "$program" 2>"$work/stderr.txt" &
GAME_PID=$!
# The error box is captioned with the title; the 700 x 550 game window never appears.
box=$(find_window "Квизарий 2.1" 15) || { echo "FAIL: no error box"; exit 1; }
size=$(xdotool getwindowgeometry "$box" | awk '/Geometry/{print $2}')
[ "$size" != "700x550" ] || { echo "FAIL: the game window was shown"; exit 1; }
sleep 0.5
xdotool windowactivate "$box" 2>/dev/null || true
xdotool key Return
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
wait "$GAME_PID" && status=0 || status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1"; exit 1; }
grep -q "forhim2.wav" "$work/stderr.txt" || { echo "FAIL: stderr does not name the file"; cat "$work/stderr.txt"; exit 1; }
echo "missing music: $(cat "$work/stderr.txt")"
