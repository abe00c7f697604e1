#!/usr/bin/env bash
# The real game in a real window under a bare X server (no window manager): a real pointer click,
# sent through the XTest extension by xdotool, on the start menu's play button opens the game
# selection, as the trace shows; the window carries the game's icon. Skipped (exit 77) without Xvfb or xdotool.
#
# With "fullscreen" the game starts full screen: the window must cover the whole X screen, the
# game be laid out for that size (so the click lands), and F11 must leave full screen and come back.
#
# usage: play_button_by_pointer.sh SHAPES_GAME [windowed|fullscreen] [WIDTHxHEIGHT of the X screen]
set -euo pipefail
game=$1
mode=${2:-windowed}
screen=${3:-1600x1000}
flags=(--no-splash)
[ "$mode" = fullscreen ] && flags+=(--fullscreen)
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done

work=$(mktemp -d)
xvfb=""
player=""
cleanup() {
  [ -n "$player" ] && kill "$player" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# Waits up to $1 seconds for the command after it to succeed.
within() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.2
  done
}

# Xvfb picks a free display itself and writes its number to fd 3.
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
within 20 test -s "$work/display" || { echo "Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

# The script only looks up the play button and then keeps the game running; the click comes from
# outside, and the test ends the game once the trace has what it needs.
printf 'wait 1.5\npos @StartMenu/Content/PlayButton\nwait 60\nquit\n' >"$work/script"
# The window backend's system libraries (D-Bus) keep a few bytes to the end: leaks are checked by
# the headless suite.
ASAN_OPTIONS=detect_leaks=0 SDL_AUDIODRIVER=dummy "$game" "${flags[@]}" --prefs "$work/prefs" \
  --trace "$work/trace.jsonl" --script "$work/script" >"$work/answers" 2>"$work/game.log" &
player=$!

has() { grep -q "$1" "$2" 2>/dev/null; }
within 30 has '"screen"' "$work/answers" || { echo "the game gave no position"; cat "$work/game.log"; exit 1; }
window=$(xdotool search --sync --onlyvisible --name '^Shapes$' | head -1)
eval "$(xdotool getwindowgeometry --shell "$window")"

# The window carries the game's emblem as its icon.
if command -v xprop >/dev/null 2>&1; then
  icon() { xprop -id "$window" _NET_WM_ICON | grep -q 'Icon (128 x 128)'; }
  within 30 icon || { echo "the window has no icon:"; xprop -id "$window" | cut -c1-120; cat "$work/game.log"; exit 1; }
fi

# The logical screen is shown scaled to fit the window and centred; full screen lays the game out
# for the screen's own size.
lw=1920 lh=1200
if [ "$mode" = fullscreen ]; then
  [ "${WIDTH}x${HEIGHT}" = "$screen" ] || { echo "full screen window is ${WIDTH}x${HEIGHT}, not $screen"; exit 1; }
  lw=$WIDTH lh=$HEIGHT
fi
read -r x y < <(sed -n 's/.*"screen":\[\([-0-9.e]*\),\([-0-9.e]*\)\].*/\1 \2/p' "$work/answers" | head -1 |
  awk -v w="$WIDTH" -v h="$HEIGHT" -v lw="$lw" -v lh="$lh" '{
    s = (w / lw < h / lh) ? w / lw : h / lh
    printf "%d %d\n", (w - lw * s) / 2 + $1 * s, (h - lh * s) / 2 + (lh - $2) * s }')
echo "window ${WIDTH}x${HEIGHT}, play button at ($x, $y)"
xdotool mousemove --window "$window" "$x" "$y" click 1

if within 30 has '"ev":"navigate".*"to":"SelectGame"' "$work/trace.jsonl"; then
  within 30 has '"page":"SelectGame","callback":"OnNavigatedToCompleted"' "$work/trace.jsonl" ||
    { echo "the game selection did not finish arriving"; exit 1; }
  echo "the click opened the game selection"
  if [ "$mode" = fullscreen ]; then
    size() { eval "$(xdotool getwindowgeometry --shell "$window")"; echo "${WIDTH}x${HEIGHT}"; }
    full() { [ "$(size)" = "$screen" ]; }
    windowed() { ! full; }
    xdotool windowfocus --sync "$window"
    xdotool key F11
    within 30 windowed || { echo "F11 did not leave full screen"; exit 1; }
    xdotool key F11
    within 30 full || { echo "F11 did not come back to full screen: $(size)"; exit 1; }
    echo "F11 left full screen and came back"
  fi
  exit 0
fi
echo "the click did not open the game selection; trace:"
cat "$work/trace.jsonl"
exit 1
