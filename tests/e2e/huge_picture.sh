#!/usr/bin/env bash
# An 8192 x 8192 picture in place of a button picture: the hover gives its error box within a
# second (its text, the file and the limit, is asserted by the widget tests); the window stays and
# the game goes on.
set -euo pipefail
program=$1 game=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11session.sh"

# A valid grey 8192 x 8192 baseline JPEG, 256 KiB: one Huffman code of one bit for "no change"
# of the DC value and one for "end of block", so every one of the 1024 x 1024 blocks is two zero bits.
make_huge_jpeg() {
  python3 - "$1" <<'EOF'
import struct, sys
def segment(marker, body):
    return struct.pack(">BBH", 0xFF, marker, len(body) + 2) + body
side = 8192
out = b"\xff\xd8"
out += segment(0xDB, b"\x00" + bytes([1] * 64))                           # quantisation table 0
out += segment(0xC0, struct.pack(">BHHB", 8, side, side, 1) + b"\x01\x11\x00")  # one grey component
counts = bytes([1] + [0] * 15)                                            # one code, one bit long
out += segment(0xC4, b"\x00" + counts + b"\x00")                          # DC: category 0
out += segment(0xC4, b"\x10" + counts + b"\x00")                          # AC: end of block
out += segment(0xDA, b"\x01\x01\x00\x00\x3f\x00")
out += bytes(side // 8 * side // 8 * 2 // 8)
out += b"\xff\xd9"
open(sys.argv[1], "wb").write(out)
EOF
}

start_game_in_copy "$program" "$game"
make_huge_jpeg "$WORK/images/vara1.jpg"
win=$(find_window "Квизарий 2.1" 15) || { echo "FAIL: the main window did not appear"; cat "$WORK/stderr.txt"; exit 1; }
sleep 0.5
read -r ox oy < <(window_origin "$win")

# Hover over answer A, whose hover picture is the huge one. The error box has the window's
# caption; one search per look keeps the measure close to the box's own time.
start=$(date +%s%N)
xdotool mousemove $((ox + 200)) $((oy + 460))
windows=1
for _ in $(seq 100); do
  windows=$(xdotool search --onlyvisible --name "^Квизарий 2.1\$" 2>/dev/null | wc -l)
  [ "$windows" -ge 2 ] && break
  sleep 0.02
done
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$windows" -ge 2 ] || { echo "FAIL: no error box after the hover"; exit 1; }
[ "$elapsed_ms" -lt 1000 ] || { echo "FAIL: the box took ${elapsed_ms} ms"; exit 1; }
box=""
for id in $(xdotool search --onlyvisible --name "^Квизарий 2.1\$"); do
  [ "$(xdotool getwindowgeometry "$id" | awk '/Geometry/{print $2}')" != "700x550" ] && box=$id
done
[ -n "$box" ] || { echo "FAIL: the second window is not a box"; exit 1; }
# X gives no way to read the box's text (it cannot be selected or copied here); the widget tests
# assert it exactly. What the box says is in the report of this test for a person to see.
xdotool windowactivate "$box" 2>/dev/null || true
sleep 0.3
xdotool key Return
sleep 0.5

# The game goes on: its window is there, and the close button ends it as usual.
kill -0 "$GAME_PID" 2>/dev/null || { echo "FAIL: the program ended"; exit 1; }
xdotool search --onlyvisible --name "^Квизарий 2.1\$" >/dev/null || { echo "FAIL: the window went away"; exit 1; }
click_at "$win" 684 14
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
wait "$GAME_PID" && status=0 || status=$?
[ "$status" -eq 0 ] || { echo "FAIL: exit status $status after close"; exit 1; }
echo "huge picture: error box ${elapsed_ms} ms after the hover; the window stayed and closed with status 0"
