#!/usr/bin/env bash
# Plays a short game in the real program: start, a right answer, a lifeline whose answer shows
# in the popup above the main window, a wrong answer, then closes the window with its button.
# Usage: play.sh PROGRAM GAME_DIR BANK_TOOL [SCREENSHOT_DIR]
set -euo pipefail
program=$1 game=$2 tool=$3 shots=${4:-}
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11session.sh"
start_game_in_copy "$program" "$game"

win=$(find_window "Квизарий 2.1" 15) || { echo "FAIL: the main window did not appear"; cat "$WORK/stderr.txt"; exit 1; }
sleep 0.5
read -r ox oy < <(window_origin "$win")
[ "$ox" -eq $(((1024 - 700) / 2)) ] && [ "$oy" -eq $(((768 - 550) / 2)) ] || { echo "FAIL: window not centred: $ox $oy"; exit 1; }
[ -n "$shots" ] && import -window root "$shots/01-start.png"

marker_q1=$(pixel_at "$win" 560 309)
click_at "$win" 31 15  # Start
for _ in $(seq 30); do [ -s spisok.txt ] && break; sleep 0.1; done
[ "$(wc -l < spisok.txt)" -eq 15 ] || { echo "FAIL: Start did not build a list of 15"; exit 1; }

# The right answer of question 1, from the list the game drew.
right_of() {
  "$tool" decode spisok.txt | sed -n "${1}p" | awk -F'*' '{for (k = 3; k <= 6; k++) if (substr($k, 1, 1) == "#") print k - 2}'
}
answer_point() {  # client x y of answer k's picture, left of its caption
  case $1 in 1) echo "70 460" ;; 2) echo "367 460" ;; 3) echo "70 504" ;; 4) echo "367 504" ;; esac
}
sleep 0.5
[ -n "$shots" ] && import -window root "$shots/02-question1.png"
read -r ax ay < <(answer_point "$(right_of 1)")
click_at "$win" "$ax" "$ay"
sleep 0.5
[ -n "$shots" ] && import -window root "$shots/03-pause.png"
sleep 2.5
marker_q2=$(pixel_at "$win" 560 290)
[ "$marker_q2" != "$(pixel_at "$win" 560 270)" ] || { echo "FAIL: the marker did not climb to question 2"; exit 1; }

click_at "$win" 70 205  # call a specialist
popup=$(find_window "Form5" 5) || { echo "FAIL: no popup after the lifeline"; exit 1; }
sleep 0.5
[ -n "$shots" ] && import -window root "$shots/04-popup.png"
# Above the main window: the stacking order lists the popup after it.
stack=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk '{for (i = 5; i <= NF; i++) print $i}')
main_hex=$(printf '0x%x' "$win")
popup_hex=$(printf '0x%x' "$popup")
main_pos=$(echo "$stack" | grep -n -i "^${main_hex}\$" | cut -d: -f1)
popup_pos=$(echo "$stack" | grep -n -i "^${popup_hex}\$" | cut -d: -f1)
[ -n "$main_pos" ] && [ -n "$popup_pos" ] && [ "$popup_pos" -gt "$main_pos" ] ||
  { echo "FAIL: the popup is not above the main window ($main_pos / $popup_pos)"; exit 1; }
click_at "$popup" 150 194  # its picture below the text: closes it
sleep 0.3
if xdotool search --onlyvisible --name "^Form5\$" >/dev/null 2>&1; then echo "FAIL: the popup stayed open"; exit 1; fi

wrong=$(( $(right_of 2) % 4 + 1 ))
read -r ax ay < <(answer_point "$wrong")
click_at "$win" "$ax" "$ay"
sleep 2.6
[ -n "$shots" ] && import -window root "$shots/05-wrong.png"

click_at "$win" 100 15  # the rules panel
rules=$(find_window "Form3" 5) || { echo "FAIL: the rules panel did not open"; exit 1; }
[ -n "$shots" ] && import -window root "$shots/06-rules.png"
click_at "$rules" 150 40  # its picture, above the text: closes it
sleep 0.3
if xdotool search --onlyvisible --name "^Form3\$" >/dev/null 2>&1; then echo "FAIL: the rules panel stayed open"; exit 1; fi

# Dragged by its strip, the window follows the pointer and stays where it is let go.
read -r ox oy < <(window_origin "$win")
xdotool mousemove $((ox + 450)) $((oy + 15)) mousedown 1
sleep 0.2
xdotool mousemove $((ox + 480)) $((oy + 45))
sleep 0.2
xdotool mousemove $((ox + 500)) $((oy + 65))
sleep 0.2
xdotool mouseup 1
sleep 0.5
read -r nx ny < <(window_origin "$win")
[ "$nx" -eq $((ox + 50)) ] && [ "$ny" -eq $((oy + 50)) ] || { echo "FAIL: drag moved the window to $nx $ny from $ox $oy"; exit 1; }
# A press elsewhere does not move it.
xdotool mousemove $((nx + 400)) $((ny + 150)) mousedown 1 mousemove $((nx + 430)) $((ny + 180)) mouseup 1
sleep 0.3
read -r mx my < <(window_origin "$win")
[ "$mx" -eq "$nx" ] && [ "$my" -eq "$ny" ] || { echo "FAIL: a press on the background moved the window"; exit 1; }

click_at "$win" 684 15  # close
for _ in $(seq 30); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$GAME_PID" 2>/dev/null; then echo "FAIL: the close button did not end the program"; exit 1; fi
wait "$GAME_PID" && status=0 || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status"; cat "$WORK/stderr.txt"; exit 1; }
echo "played: start, right answer, specialist in the popup, wrong answer, rules panel, drag, close"
