# Sourced after x11session.sh by the tests of the game's windows and pauses: what the window
# manager and the screen say about them.

# The question (1 to 15) the ladder marker of main window $1 stands on: its black outline, 18
# pixels high down the column x 552, starts at 301 - 19 * (question - 1).
marker_question() {
  local ox oy top
  read -r ox oy < <(window_origin "$1")
  top=$(import -window root -crop "1x320+$((ox + 552))+$((oy + 20))" -depth 8 txt:- 2>/dev/null |
    awk -F'[ :,]+' '/#000000/ {print $2 + 20; exit}')
  [ -n "$top" ] || { echo 0; return; }
  echo $(( (301 - top + 9) / 19 + 1 ))
}

# Waits up to $3 seconds until the marker of window $1 stands on question $2.
wait_marker() {
  local win=$1 want=$2 limit=$3
  for _ in $(seq $((limit * 5))); do
    [ "$(marker_question "$win")" -eq "$want" ] && return 0
    sleep 0.2
  done
  return 1
}

# Whether window $1 is mapped and viewable.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

# Whether window $2 lies above window $1 in the window manager's stacking order.
stacked_above() {
  local below=$1 above=$2 order
  order=$(xprop -root _NET_CLIENT_LIST_STACKING | tr -d ',' | awk '{for (i = 5; i <= NF; i++) print $i}' |
    while read -r w; do echo $((w)); done)
  local pb pa
  pb=$(echo "$order" | grep -n -x "$below" | cut -d: -f1)
  pa=$(echo "$order" | grep -n -x "$above" | cut -d: -f1)
  [ -n "$pb" ] && [ -n "$pa" ] && [ "$pa" -gt "$pb" ]
}

# Whether _NET_WM_STATE of window $1 holds state $2 (e.g. _NET_WM_STATE_ABOVE).
has_state() { xprop -id "$1" _NET_WM_STATE | grep -q "$2"; }

# An error box of the game: a visible window with the game's title other than the main window
# $1, waiting up to $2 seconds.
error_box() {
  local main=$1 limit=${2:-5} w
  for _ in $(seq $((limit * 10))); do
    for w in $(xdotool search --onlyvisible --name '^Квизарий 2\.1$' 2>/dev/null || true); do
      [ "$w" != "$main" ] && { echo "$w"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Closes error box $1 with its default button and waits until it has gone.
dismiss_box() {
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
  xdotool key Return
  for _ in $(seq 30); do viewable "$1" || return 0; sleep 0.1; done
  return 1
}

# Heights of the program's visible tooltip windows (unmanaged windows of its class).
tooltip_heights() {
  local w
  for w in $(xdotool search --onlyvisible --class kvizarij 2>/dev/null || true); do
    xwininfo -id "$w" | awk '/Override Redirect State: yes/ {o = 1} /Height:/ {h = $2} END {if (o) print h}'
  done
}
