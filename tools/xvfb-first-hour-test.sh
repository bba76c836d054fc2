#!/usr/bin/env bash
# A new user's first hour under Xvfb: Korvex starts on the sample folder the
# README's start command makes, as the start-up planner "tavu", with View >
# Line Totals on; the planner types a code into Anna Berg's cell of today
# (the sample always holds today, and every day of it may be changed), and
# the line totals of the whole-roster totals period follow; File > Save
# writes it without a question, and the roster opened again shows the same
# totals and holds the code in the file. Screenshots stay in the build
# folder (korvex-first-hour-*.png).
# Usage: tools/xvfb-first-hour-test.sh BUILD-FOLDER
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=xvfb/lib.sh
source "$top/tools/xvfb/lib.sh"

# Activity-type ids of the sample environment.
readonly kDayId=2 kStandbyId=4

# The sample starts on the Monday four weeks before this week's: today's index.
today_index() {
  echo $(( $(date +%u) - 1 + 28 ))
}

# The code byte of Anna Berg's day of that index in a roster file: her name,
# then her day line's start date (4 bytes) and day count (2 bytes), then one
# byte a day.
anna_code() {
  local roster=$1 index=$2 at
  at=$(grep -obUa "Anna Berg" "$roster" | head -n1 | cut -d: -f1)
  [ -n "$at" ] || { echo "no Anna Berg in $roster" >&2; return 1; }
  od -An -tu1 -j $((at + 9 + 6 + index)) -N1 "$roster" | tr -d ' '
}

# The line totals pane of a screenshot, as its own image.
line_totals_part() {
  local image=$1 part=$2 width=$3 height=$4
  convert "$image" -crop "$((width * 23 / 100))x$((height * 33 / 100))+$((width * 74 / 100))+$((height * 22 / 100))" \
    +repage "$part"
}

run_session() {
  local roster="$KORVEX_HOME/Sample.ros" index code typed WIDTH HEIGHT
  index=$(today_index)
  code=$(anna_code "$roster" "$index")
  # A code other than today's, so that Anna's day count moves either way.
  if [ "$code" = "$kDayId" ]; then typed=S; else typed=D; fi
  echo "$typed" > "$KORVEX_HOME/typed"

  start_korvex "$roster" || { echo "the main window with the sample roster did not appear" >&2; return 1; }
  menu_key v l
  sleep 0.5
  screenshot_window "$KORVEX_WINDOW" "$build/korvex-first-hour-before.png"
  line_totals_part "$build/korvex-first-hour-before.png" "$KORVEX_HOME/totals-before.png" "$WIDTH" "$HEIGHT"

  # Right selects Anna Berg on the roster's first day; each further Right
  # moves one day on, to today; the typed code and Return set the day.
  xdotool key Right
  sleep 0.2
  for _ in $(seq 1 "$index"); do
    xdotool key Right
    sleep 0.05
  done
  sleep 0.3
  xdotool type --delay 50 "$typed"
  sleep 0.3
  xdotool key Return
  sleep 0.5
  screenshot_window "$KORVEX_WINDOW" "$build/korvex-first-hour-typed.png"
  line_totals_part "$build/korvex-first-hour-typed.png" "$KORVEX_HOME/totals-typed.png" "$WIDTH" "$HEIGHT"

  # File > Save: no question, no dialog.
  local saved
  saved=$(stat -c %Y.%s "$roster")
  xdotool key ctrl+s
  for _ in $(seq 1 50); do
    [ "$(stat -c %Y.%s "$roster")" != "$saved" ] && break
    sleep 0.2
  done
  sleep 0.5
  exit_korvex

  # Opened again, the roster shows the totals it was saved with.
  start_korvex "$roster" || { echo "the saved sample roster did not open again" >&2; return 1; }
  menu_key v l
  sleep 0.5
  screenshot_window "$KORVEX_WINDOW" "$build/korvex-first-hour-reopened.png"
  line_totals_part "$build/korvex-first-hour-reopened.png" "$KORVEX_HOME/totals-reopened.png" "$WIDTH" "$HEIGHT"
  exit_korvex
}

# The start scripts: a new sample folder prints the sysmaster password last,
# alone on its line, and the job count reaches the build.
check_start_scripts() {
  local folder output last
  folder=$(mktemp -d)
  output=$("$top/tools/make-sample-folder.sh" "$build" "$folder/home")
  last=$(printf '%s\n' "$output" | tail -n1)
  rm -rf "$folder"
  if ! [[ "$last" =~ ^[A-Za-z0-9]{8,}$ ]]; then
    echo "the sample's password is not the last line, alone, of the sample folder's output: $output" >&2
    exit 1
  fi
  # shellcheck source=build-jobs.sh
  source "$top/tools/build-jobs.sh"
  parse_build_jobs -j 3 "$build" folder
  [ "${BUILD_JOBS[*]}" = "--parallel 3" ] && [ "${BUILD_ARGS[*]}" = "$build folder" ] ||
    { echo "-j 3 does not reach the build: ${BUILD_JOBS[*]} / ${BUILD_ARGS[*]}" >&2; exit 1; }
  parse_build_jobs "$build"
  [ ${#BUILD_JOBS[@]} -eq 0 ] || { echo "without -j the build is given a job count" >&2; exit 1; }
}

check_after() {
  check_start_scripts
  local index typed code expected
  index=$(today_index)
  typed=$(cat "$KORVEX_HOME/typed")
  if [ "$typed" = D ]; then expected=$kDayId; else expected=$kStandbyId; fi
  code=$(anna_code "$KORVEX_HOME/Sample.ros" "$index")
  if [ "$code" != "$expected" ]; then
    echo "the saved sample holds code $code on today's day of Anna Berg, not the typed $typed ($expected)" >&2
    exit 1
  fi
  if compare -metric AE "$KORVEX_HOME/totals-before.png" "$KORVEX_HOME/totals-typed.png" null: 2>/dev/null; then
    echo "the line totals did not change when today's code was typed: the totals period misses today" >&2
    exit 1
  fi
  if ! compare -metric AE "$KORVEX_HOME/totals-typed.png" "$KORVEX_HOME/totals-reopened.png" null: 2>/dev/null; then
    echo "the roster opened again shows other line totals than the one saved" >&2
    exit 1
  fi
  [ ! -e "$KORVEX_HOME/Sample.LCK" ] || { echo "the lock file was left behind at exit" >&2; exit 1; }
  echo "korvex under Xvfb: the start-up planner typed $typed into today's cell of the sample, the line totals followed, and the saved roster opened again with the code and the same totals"
}

xvfb_main "$@"
