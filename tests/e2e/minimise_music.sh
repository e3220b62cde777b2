#!/usr/bin/env bash
# Minimised, the music pauses and the sound device closes: no more samples reach the output; the
# window restored, the music goes on from the frame where it paused. The music is a slow ramp,
# so every sample tells its place in the file; SDL's disk driver writes the mixed stream into a
# named pipe that a reader here keeps open, so each opening of the device adds to one stream.
# Usage: minimise_music.sh PROGRAM GAME_DIR
set -euo pipefail
program=$1 game=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11session.sh"

WORK=$(mktemp -d)
trap 'kill "${READER_PID:-}" 2>/dev/null; stop_x; rm -rf "$WORK"' EXIT
cp -r "$game"/. "$WORK"/
rm -f "$WORK/spisok.txt"
cd "$WORK"
python3 - <<'PY'
import struct, wave
with wave.open("forhim2.wav", "wb") as w:  # 5 s: the sample of frame i is 1000 + i / 8
    w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)
    w.writeframes(b"".join(struct.pack("<h", 1000 + i // 8) for i in range(5 * 44100)))
PY
mkfifo out.pipe
cat 0<>out.pipe >out.raw &
READER_PID=$!
start_x
SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/out.pipe" "$program" 2>"$WORK/stderr.txt" &
GAME_PID=$!
win=$(find_window "Квизарий 2.1" 15) || { echo "FAIL: the main window did not appear"; cat stderr.txt; exit 1; }
sleep 1.5
click_at "$win" 662 15  # minimise
sleep 2  # the device closes a second after the music paused
before=$(stat -c %s out.raw)
sleep 1
after=$(stat -c %s out.raw)
[ "$before" -eq "$after" ] || { echo "FAIL: samples went on while minimised ($before -> $after bytes)"; exit 1; }
xdotool windowactivate "$win"
sleep 1.5
kill "$GAME_PID"
wait "$GAME_PID" 2>/dev/null || true
sleep 0.2
python3 - out.raw "$before" <<'PY'
import struct, sys
data = open(sys.argv[1], "rb").read()
left = [v for (v,) in struct.iter_unpack("<h", data[: len(data) // 4 * 4][0::1])][0::2]
heard = [v for v in left if v != 0]
before = int(sys.argv[2]) // 4
print(f"{len(heard)} music frames heard, {before} output frames before the minimise")
assert heard, "no music reached the output"
# In order, one step at most every frame (the ramp climbs one every eight): nothing skipped or
# started over across the pause, and more was heard after it than before. At the resume the
# music may go back a few milliseconds (what the mixer had taken but not yet given out when it
# paused), never more than 50 ms.
steps = list(zip(heard, heard[1:]))
forward = [(i, a, b) for i, (a, b) in enumerate(steps) if b - a > 2]
assert not forward, f"the music skipped: {forward[:3]}"
back = [(i, a, b) for i, (a, b) in enumerate(steps) if b < a]
assert len(back) <= 1 and all((a - b) * 8 <= 44100 * 0.05 for _, a, b in back), f"the music went back: {back[:3]}"
heard_before = sum(1 for v in left[:before] if v != 0)
assert len(heard) > heard_before + 44100 // 2, "the music did not go on after the restore"
PY
echo "minimise: the music paused with the device closed and went on from the paused frame"
