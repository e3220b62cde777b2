#!/usr/bin/env bash
# Takes the board screenshot the AppStream metainfo shows: the built game under Xvfb with openbox,
# the first question of a game on screen. Writes dist/screenshots/board.png (after scripts/build.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$PWD/dist/screenshots/board.png
source tests/e2e/x11session.sh
start_game_in_copy "$PWD/build/kvizarij" "$PWD/build/game"
win=$(find_window "Квизарий 2.1" 15) || { echo "the game window did not appear" >&2; exit 1; }
sleep 0.5
click_at "$win" 31 15  # Start
read -r ox oy < <(window_origin "$win")
xdotool mousemove $((ox + 690)) $((oy + 300))  # off every button, so none shows its hover picture
sleep 1
import -window "$win" "$out"
echo "wrote $out"
