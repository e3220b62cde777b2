#!/usr/bin/env bash
# Clicks during the real two-second pause after a right answer: the pause runs to its end, and
# then each click does what it does at that moment, in order.
#   an answer   answers the question loaded during the pause
#   a lifeline  is used on that question (the specialist's answer shows in the popup)
#   Start       begins a new game
#   close       ends the program
# Usage: pause.sh PROGRAM GAME_DIR BANK_TOOL
set -euo pipefail
program=$1 game=$2 tool=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11session.sh"
source "$here/windowkit.sh"
start_game_in_copy "$program" "$game"
win=$(find_window "Квизарий 2.1" 15) || { echo "FAIL: the main window did not appear"; cat "$WORK/stderr.txt"; exit 1; }
sleep 0.5
fail() { echo "FAIL: $*"; import -window root "${KV_E2E_SHOTS:-$WORK}/failed.png" 2>/dev/null || true; exit 1; }

right_of() {  # the right answer (1 to 4) of question $1 of the list on disk
  "$tool" decode spisok.txt | sed -n "${1}p" | awk -F'*' '{for (k = 3; k <= 6; k++) if (substr($k, 1, 1) == "#") print k - 2}'
}
answer_point() {  # client x y of answer k's picture, left of its caption
  case $1 in 1) echo "70 460" ;; 2) echo "367 460" ;; 3) echo "70 504" ;; 4) echo "367 504" ;; esac
}
now_ms() { date +%s%3N; }
# Clicks the right answer of question $1 and, a moment later, client point $2 $3, in one go.
# Sets CLICKED to the time of the first click.
right_then_click() {
  local ax ay ox oy
  read -r ax ay < <(answer_point "$(right_of "$1")")
  read -r ox oy < <(window_origin "$win")
  CLICKED=$(now_ms)
  xdotool mousemove $((ox + ax)) $((oy + ay)) click 1 sleep 0.3 mousemove $((ox + $2)) $((oy + $3)) click 1
}
# Whether the pause that began at CLICKED is surely still running (the script may have been
# slowed by a busy machine: a check made later than this proves nothing and is left out).
still_in_pause() { [ $(($(now_ms) - CLICKED)) -lt 1500 ]; }
start_game() {
  click_at "$win" 31 15
  for _ in $(seq 30); do [ -s spisok.txt ] && break; sleep 0.1; done
  [ "$(wc -l < spisok.txt)" -eq 15 ] || fail "Start did not build a list of 15"
}

start_game
wait_marker "$win" 1 2 || fail "the marker is not on question 1 at the start"

# An answer clicked during the pause answers question 2 once the pause is over.
right_then_click 1 $(answer_point "$(right_of 2)")
m=$(marker_question "$win")
if still_in_pause; then [ "$m" -eq 1 ] || fail "the screen changed during the pause (marker on $m)"; fi
wait_marker "$win" 3 6 || fail "the answer clicked during the pause did not answer question 2 (marker on $(marker_question "$win"))"
echo "ok: an answer clicked in the pause answers the next question after it"

# A lifeline clicked during the pause is used on question 4 once the pause is over.
right_then_click 3 70 205  # call a specialist
if still_in_pause && xdotool search --onlyvisible --name '^Form5$' >/dev/null 2>&1; then
  fail "the popup opened during the pause"
fi
popup=$(find_window Form5 4) || fail "the lifeline clicked during the pause was not used after it"
[ "$(marker_question "$win")" -eq 4 ] || fail "the lifeline came before the pause ended"
click_at "$popup" 150 194
echo "ok: a lifeline clicked in the pause is used after it"

# Start clicked during the pause begins a new game once the pause is over.
old_list=$(md5sum < spisok.txt)
right_then_click 4 31 15
if still_in_pause; then [ "$(md5sum < spisok.txt)" = "$old_list" ] || fail "a new list was drawn during the pause"; fi
wait_marker "$win" 1 5 || fail "Start clicked during the pause did not begin a new game (marker on $(marker_question "$win"))"
[ "$(md5sum < spisok.txt)" != "$old_list" ] || fail "Start after the pause drew no new list"
echo "ok: Start clicked in the pause begins a new game after it"

# Close clicked during the pause ends the program once the pause is over.
sleep 0.3
right_then_click 1 684 15
if still_in_pause; then kill -0 "$GAME_PID" 2>/dev/null || fail "close cut the pause short"; fi
for _ in $(seq 40); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "close clicked during the pause did not end the program after it"
wait "$GAME_PID" && status=0 || status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "ok: close clicked in the pause ends the program after it"
