#!/usr/bin/env bash
# Starts the real korvex program under Xvfb on a copy of the sample folder,
# opens Edit > Fonts/Colors and File > Page Setup and closes them, then prints the sample roster
# through File > Print (Ctrl+P): the whole roster, to the PDF file the print
# dialog proposes beside the roster (no printer is installed under the test).
# Checks that the PDF has pages and that its first page, as an image, shows
# dark text and the grid's coloured days (the image stays in the build
# folder as korvex-printed-page.png).
# Usage: tools/xvfb-printing-test.sh BUILD-FOLDER
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=xvfb/lib.sh
source "$top/tools/xvfb/lib.sh"

run_session() {
  start_korvex "$KORVEX_HOME/Sample.ros" || { echo "the main window with the sample roster did not appear" >&2; return 1; }
  local window=$KORVEX_WINDOW pid=$KORVEX_PID dialog
  # Edit > Fonts/Colors, then Escape.
  menu_key e o
  dialog=$(wait_window "^Fonts and Colours$") || { echo "Edit > Fonts/Colors opened no sheet" >&2; kill "$pid"; return 1; }
  sleep 0.5
  xdotool key Escape
  sleep 0.5
  focus_window "$window"
  # File > Page Setup... (its G is shared with Users and Groups below it:
  # the key selects it, Return opens it), then Escape.
  menu_key f g Return
  dialog=$(wait_window "^Print Options$") || { echo "File > Page Setup opened no dialog" >&2; kill "$pid"; return 1; }
  sleep 0.5
  xdotool key Escape
  sleep 0.5
  focus_window "$window"
  # File > Print: All, Print, and Yes to printing the whole roster.
  xdotool key --clearmodifiers ctrl+p
  dialog=$(wait_window "^Print$") || { echo "File > Print opened no dialog" >&2; kill "$pid"; return 1; }
  sleep 1
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key alt+a
  sleep 0.3
  xdotool key Return
  wait_window "^Korvex$" >/dev/null || { echo "printing the whole roster was not confirmed" >&2; kill "$pid"; return 1; }
  sleep 0.5
  xdotool key Return
  wait_file "$KORVEX_HOME/Sample.pdf" || { kill "$pid"; return 1; }
  sleep 1
  exit_korvex
}

check_after() {
  local pdf=$KORVEX_HOME/Sample.pdf pages
  if command -v pdfinfo >/dev/null; then
    pages=$(pdfinfo "$pdf" | awk '/^Pages:/ {print $2}')
  else
    pages=$(grep -a -o "/Type /Page[^s]" "$pdf" | wc -l)
  fi
  if [ "$pages" -lt 2 ]; then
    echo "the printed roster has $pages pages; a year's roster needs several" >&2
    exit 1
  fi
  if ! command -v pdftoppm >/dev/null; then
    echo "korvex under Xvfb: printed the sample roster to a PDF of $pages pages (pdftoppm missing: the page was not looked at)"
    return
  fi
  pdftoppm -r 60 -f 1 -l 1 -singlefile -png "$pdf" "$build/korvex-printed-page"
  local image=$build/korvex-printed-page.png width height dark coloured
  width=$(identify -format "%w" "$image")
  height=$(identify -format "%h" "$image")
  dark=$(count_pixels "$image" "$width" "$height" 0 0 100 100 "(r+g+b)/3<0.35")
  coloured=$(count_pixels "$image" "$width" "$height" 0 0 100 100 "(r+g+b)/3<0.97&&(r+g+b)/3>=0.35")
  if [ "$dark" -lt 500 ] || [ "$coloured" -lt 2000 ]; then
    echo "the first printed page is blank: $dark dark and $coloured coloured pixels" >&2
    exit 1
  fi
  echo "korvex under Xvfb: printed the sample roster through File > Print to a PDF of $pages pages; its first page shows text and coloured days"
}

xvfb_main "$@"
