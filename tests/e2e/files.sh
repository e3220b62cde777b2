#!/usr/bin/env bash
# Files that are not what they seem, in the real program: Start with a named pipe in place of
# bank.txt, and with spisok.txt a link to a file that does not exist yet. Each case: the error
# box (or none) within a second of the click, nothing written outside the game folder, and the
# window stays and plays on.
# Usage: files.sh PROGRAM GAME_DIR CASE   (CASE: fifo-bank | list-link)
set -euo pipefail
program=$1 game=$2 case=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11session.sh"
OUTSIDE=$(mktemp -d)
start_game_in_copy "$program" "$game"
trap 'stop_x; rm -rf "$WORK" "$OUTSIDE"' EXIT

win=$(find_window "Квизарий 2.1" 15) || { echo "FAIL: the main window did not appear"; cat "$WORK/stderr.txt"; exit 1; }
sleep 0.5

case $case in
  fifo-bank)
    mv bank.txt "$OUTSIDE/bank.txt.real"
    mkfifo bank.txt
    expected="bank.txt: not a regular file."
    ;;
  list-link)
    ln -s "$OUTSIDE/made.txt" spisok.txt
    expected=""
    ;;
  *) echo "unknown case $case"; exit 2 ;;
esac

# The error box: a window with the program's title that is not the 700 x 550 main window.
error_box() {
  local id
  for id in $(xdotool search --onlyvisible --name "^Квизарий 2.1\$" 2>/dev/null); do
    [ "$(xdotool getwindowgeometry "$id" | awk '/Geometry/{print $2}')" != "700x550" ] && { echo "$id"; return 0; }
  done
  return 1
}

read -r ox oy < <(window_origin "$win")
xdotool mousemove $((ox + 31)) $((oy + 15))
sleep 0.15
start=$(date +%s%N)
xdotool click 1  # Start
box=""
while [ $(( ($(date +%s%N) - start) / 1000000 )) -lt 1000 ]; do
  box=$(error_box) && break
  sleep 0.05
done
took=$(( ($(date +%s%N) - start) / 1000000 ))

if [ -n "$expected" ]; then
  [ -n "$box" ] || { echo "FAIL: no error box within a second of Start"; exit 1; }
  # Every error box also writes its caption and text to standard error.
  grep -Fxq "Квизарий 2.1: $expected" "$WORK/stderr.txt" ||
    { echo "FAIL: the box is not the expected one; standard error:"; cat "$WORK/stderr.txt"; exit 1; }
  xdotool windowactivate --sync "$box" 2>/dev/null || true
  xdotool key Return
  sleep 0.3
  ! error_box >/dev/null || { echo "FAIL: the error box did not close"; exit 1; }
  echo "$case: \"$expected\" after $took ms"
else
  [ -z "$box" ] || { echo "FAIL: an error box after Start"; exit 1; }
  for _ in $(seq 30); do [ -s spisok.txt ] && break; sleep 0.1; done
  [ -f spisok.txt ] && [ ! -L spisok.txt ] || { echo "FAIL: spisok.txt is not a plain file of its own"; exit 1; }
  [ "$(wc -l < spisok.txt)" -eq 15 ] || { echo "FAIL: the new list does not hold 15 lines"; exit 1; }
  echo "$case: the link was replaced by a list of 15 lines"
fi

# Nothing was written outside the game folder.
left=$(ls -A "$OUTSIDE")
[ "$left" = "$( [ "$case" = fifo-bank ] && echo bank.txt.real)" ] || { echo "FAIL: written outside: $left"; exit 1; }

# The window stays, and plays on once the bank is a bank again.
kill -0 "$GAME_PID" 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
xdotool search --onlyvisible --name "^Квизарий 2.1\$" >/dev/null || { echo "FAIL: the window is gone"; exit 1; }
if [ "$case" = fifo-bank ]; then
  rm bank.txt
  mv "$OUTSIDE/bank.txt.real" bank.txt
  click_at "$win" 31 15
  for _ in $(seq 30); do [ -s spisok.txt ] && break; sleep 0.1; done
  [ "$(wc -l < spisok.txt)" -eq 15 ] || { echo "FAIL: Start with the bank back built no list"; exit 1; }
  ! error_box >/dev/null || { echo "FAIL: an error box with the bank back"; exit 1; }
fi
[ -n "${KV_E2E_SHOT:-}" ] && import -window root "$KV_E2E_SHOT"
echo "$case: ok"
