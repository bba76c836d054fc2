#!/usr/bin/env bash
# Shared steps of the program tests that drive the real korvex binary under
# Xvfb with synthetic key presses. Source it from a test script; each script
# holds one planner's steps and is its own CTest test (label "program").
#
# A script calls `xvfb_main BUILD-FOLDER "$@"` after defining run_session:
# outside the X server it makes a fresh sample folder (KORVEX_HOME), starts
# Xvfb and calls the script again inside it, where run_session runs.

# How many pixels of a part of an image pass an ImageMagick test; the part is
# given in percent of the image size: left top right bottom.
count_pixels() {
  local image=$1 width=$2 height=$3 left=$4 top=$5 right=$6 bottom=$7 test=$8
  local x=$((width * left / 100)) y=$((height * top / 100))
  local w=$((width * (right - left) / 100)) h=$((height * (bottom - top) / 100))
  convert "$image" -crop "${w}x${h}+${x}+${y}" +repage -fx "$test" -format "%[fx:round(mean*w*h)]" info:
}

# Waits up to ten seconds for a window whose name matches the pattern and
# prints its id; fails when none appears.
wait_window() {
  local pattern=$1 window=""
  for _ in $(seq 1 50); do
    window=$(xdotool search --name "$pattern" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && { echo "$window"; return 0; }
    sleep 0.2
  done
  echo "no window named '$pattern' appeared" >&2
  return 1
}

# Waits up to ten seconds for a file to exist.
wait_file() {
  for _ in $(seq 1 50); do
    [ -e "$1" ] && return 0
    sleep 0.2
  done
  echo "$1 was not written" >&2
  return 1
}

# Gives a window the keyboard.
focus_window() {
  xdotool windowactivate --sync "$1" 2>/dev/null || xdotool windowfocus --sync "$1" 2>/dev/null || true
  sleep 0.3
}

# Opens a menu by its Alt key and presses an entry's key: menu_key f a.
menu_key() {
  xdotool key --clearmodifiers "alt+$1"
  sleep 0.3
  shift
  for key in "$@"; do
    xdotool key "$key"
    sleep 0.3
  done
}

# Saves a screenshot of a window to a PNG file and sets WIDTH and HEIGHT.
screenshot_window() {
  local window=$1 file=$2 X Y SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$window")"
  xwd -root -silent | convert xwd:- -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$file"
}

# Starts korvex on a roster in the background (KORVEX_PID) and waits for its
# main window (KORVEX_WINDOW), whose title begins with the roster's file name.
start_korvex() {
  local roster=$1
  "$build/src/korvex" "$roster" &
  KORVEX_PID=$!
  if ! KORVEX_WINDOW=$(wait_window "$(basename "$roster") - Korvex"); then
    kill "$KORVEX_PID" 2>/dev/null || true
    return 1
  fi
  focus_window "$KORVEX_WINDOW"
  sleep 0.2
}

# Ends korvex through File > Exit and waits for it; fails if it stays.
exit_korvex() {
  focus_window "$KORVEX_WINDOW"
  menu_key f x
  for _ in $(seq 1 50); do
    kill -0 "$KORVEX_PID" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$KORVEX_PID" 2>/dev/null; then
    echo "korvex did not end through File > Exit" >&2
    kill "$KORVEX_PID"
    return 1
  fi
  wait "$KORVEX_PID"
}

# Runs the calling script's run_session inside Xvfb on a fresh sample folder,
# then its optional check_after (outside the X server, KORVEX_HOME still set).
xvfb_main() {
  build=$(cd "${1:?build folder}" && pwd)
  export build
  if [ "${2:-}" = "--session" ]; then
    run_session
    exit
  fi
  local work
  work=$(mktemp -d)
  # shellcheck disable=SC2064
  trap "rm -rf '$work'" EXIT
  "$top/tools/make-sample-folder.sh" "$build" "$work/home" >/dev/null
  export KORVEX_HOME="$work/home"
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build" --session
  if declare -F check_after >/dev/null; then
    check_after
  fi
}
