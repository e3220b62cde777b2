#!/usr/bin/env bash
# A sound file that is not what it seems: a link to /dev/zero or a named pipe under its name.
# The music at start-up: the error box, then status 1, and no game window. An effect in play:
# the error box at the first right answer, and the game window stays. Either comes at once
# (it used to hang for ever, or eat memory until the machine ran out).
# Usage: strange_sound.sh PROGRAM GAME_DIR BANK_TOOL FILE KIND   (KIND: devzero or fifo)
set -euo pipefail
program=$1 game=$2 tool=$3 file=$4 kind=$5
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11session.sh"
# Time for the program to come up on a busy machine, plus the second the error may take.
limit=3

WORK=$(mktemp -d)
trap 'stop_x; rm -rf "$WORK"' EXIT
cp -r "$game"/. "$WORK"/
rm -f "$WORK/spisok.txt" "$WORK/$file"
case $kind in
  devzero) ln -s /dev/zero "$WORK/$file" ;;
  fifo) mkfifo "$WORK/$file" ;;
esac
cd "$WORK"
start_x
SDL_AUDIODRIVER=dummy "$program" 2>"$WORK/stderr.txt" &
GAME_PID=$!

# The error box: a window with the title that is not the 700 x 550 game window.
error_box() {
  local id size
  for _ in $(seq $((limit * 20))); do
    for id in $(xdotool search --onlyvisible --name "^Квизарий 2.1\$" 2>/dev/null); do
      size=$(xdotool getwindowgeometry "$id" | awk '/Geometry/{print $2}')
      [ "$size" != "700x550" ] && { echo "$id"; return 0; }
    done
    sleep 0.05
  done
  return 1
}

if [ "$file" = forhim2.wav ]; then
  box=$(error_box) || { echo "FAIL: no error box within $limit s"; exit 1; }
  if xdotool search --onlyvisible --name "^Квизарий 2.1\$" getwindowgeometry %@ 2>/dev/null | grep -q 700x550; then
    echo "FAIL: the game window was shown"; exit 1
  fi
  sleep 0.3
  xdotool windowactivate "$box" 2>/dev/null || true
  xdotool key Return
  for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
  wait "$GAME_PID" && status=0 || status=$?
  [ "$status" -eq 1 ] || { echo "FAIL: exit status $status, expected 1"; exit 1; }
  grep -q "forhim2.wav: not a regular file" "$WORK/stderr.txt" ||
    { echo "FAIL: stderr does not give the reason"; cat "$WORK/stderr.txt"; exit 1; }
  echo "$kind $file: $(cat "$WORK/stderr.txt")"
  exit 0
fi

win=$(find_window "Квизарий 2.1" 15) || { echo "FAIL: the main window did not appear"; cat "$WORK/stderr.txt"; exit 1; }
sleep 0.5
click_at "$win" 31 15  # Start
for _ in $(seq 30); do [ -s spisok.txt ] && break; sleep 0.1; done
right=$("$tool" decode spisok.txt | sed -n 1p | awk -F'*' '{for (k = 3; k <= 6; k++) if (substr($k, 1, 1) == "#") print k - 2}')
case $right in 1) x=70 y=460 ;; 2) x=367 y=460 ;; 3) x=70 y=504 ;; 4) x=367 y=504 ;; esac
click_at "$win" "$x" "$y"
box=$(error_box) || { echo "FAIL: no error box within $limit s of the right answer"; exit 1; }
rss=$(awk '/^VmRSS/{print $2}' "/proc/$GAME_PID/status")
[ "$rss" -lt $((200 * 1024)) ] || { echo "FAIL: the game holds $rss KiB"; exit 1; }
xdotool windowactivate "$box" 2>/dev/null || true
xdotool key Return
sleep 0.5
kill -0 "$GAME_PID" 2>/dev/null || { echo "FAIL: the game ended"; exit 1; }
xdotool search --onlyvisible --name "^Квизарий 2.1\$" >/dev/null || { echo "FAIL: the game window is gone"; exit 1; }
echo "$kind $file: error box at the right answer, the game goes on ($rss KiB)"
