#!/usr/bin/env bash
# Starts the real korvex program under Xvfb on a copy of the sample folder,
# opens the sample roster, saves it under another name through File > Save
# As, driven by synthetic key presses, and checks that the saved roster reads
# back as the same bytes. Before saving it turns View > Line Totals on and
# checks on a screenshot that the roster window shows the names, the date
# header, the grid and the line totals (the screenshot stays in the build
# folder as korvex-main-window.png).
# Usage: tools/xvfb-save-as-test.sh BUILD-FOLDER
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=xvfb/lib.sh
source "$top/tools/xvfb/lib.sh"

# The panes of the roster window are not blank: dark text in the names
# column, red weekend day numbers and dark text in the header, coloured day
# backgrounds in the grid and dark digits in the line totals at the right.
check_panes() {
  local image=$1 width=$2 height=$3
  local dark="(r+g+b)/3<0.35" red="r>0.8&&g<0.3&&b<0.3" coloured="(r+g+b)/3<0.97"
  local failed=0
  check() {
    local what=$1 minimum=$2 found
    shift 2
    found=$(count_pixels "$image" "$width" "$height" "$@")
    if [ "$found" -lt "$minimum" ]; then
      echo "the $what is blank on the screenshot: $found pixels, at least $minimum expected" >&2
      failed=1
    fi
  }
  check "names pane" 200 0 20 22 55 "$dark"
  check "date header's day numbers" 20 30 9 85 18 "$red"
  check "date header's text" 100 30 9 85 18 "$dark"
  check "grid" 5000 30 22 85 55 "$coloured"
  check "line totals pane" 50 78 22 97 55 "$dark"
  # Digits on the window background there, not the grid's coloured days.
  local area=$(( (width * 19 / 100) * (height * 33 / 100) )) backgrounds
  backgrounds=$(count_pixels "$image" "$width" "$height" 78 22 97 55 "(r+g+b)/3<0.97&&(r+g+b)/3>=0.35")
  if [ "$backgrounds" -gt $((area / 5)) ]; then
    echo "the line totals pane is not shown: $backgrounds of $area pixels are coloured" >&2
    failed=1
  fi
  return $failed
}

run_session() {
  start_korvex "$KORVEX_HOME/Sample.ros" || { echo "the main window with the sample roster did not appear" >&2; return 1; }
  local window=$KORVEX_WINDOW pid=$KORVEX_PID
  sleep 0.3
  # View > Line Totals, then the screenshot of the window.
  menu_key v l
  sleep 0.5
  local WIDTH HEIGHT
  screenshot_window "$window" "$build/korvex-main-window.png"
  if ! check_panes "$build/korvex-main-window.png" "$WIDTH" "$HEIGHT"; then
    kill "$pid"
    return 1
  fi
  # File > Save As..., the file name, Enter; then File > Exit.
  menu_key f a
  local dialog
  dialog=$(wait_window "^Save As$") || { echo "File > Save As opened no dialog" >&2; kill "$pid"; return 1; }
  sleep 1.5
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key ctrl+a
  xdotool type --delay 30 "$KORVEX_HOME/Copy.ros"
  sleep 0.3
  xdotool key Return
  wait_file "$KORVEX_HOME/Copy.ros" || true
  sleep 0.5
  exit_korvex
}

check_after() {
  if ! cmp -s "$KORVEX_HOME/Sample.ros" "$KORVEX_HOME/Copy.ros"; then
    echo "the roster saved through File > Save As differs from the one opened" >&2
    exit 1
  fi
  [ ! -e "$KORVEX_HOME/Copy.LCK" ] || { echo "the lock file was left behind at exit" >&2; exit 1; }
  echo "korvex under Xvfb: showed the sample roster with names, header, grid and line totals; saved it as and read it back"
}

xvfb_main "$@"
