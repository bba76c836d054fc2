#!/usr/bin/env bash
# Data exchange under Xvfb, as the start-up planner "tavu" on the sample:
# File > Import > Activities reads an activities file that puts Anna Berg on
# Standby today and tomorrow; File > Export > Personal Roster, opened on the
# choices remembered in the roster's environment file (everybody, the whole
# roster, one file per person), writes a vCalendar file per person; File >
# Save writes the roster. Then every calendar is read by a vCalendar parser
# (python3-vobject, when installed), Anna's shows the standby days, and the
# saved roster holds them.
# Usage: tools/xvfb-exchange-test.sh BUILD-FOLDER
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=xvfb/lib.sh
source "$top/tools/xvfb/lib.sh"

readonly kStandbyId=4

# The sample starts on the Monday four weeks before this week's.
roster_start() {
  date -d "$(( $(date +%u) - 1 + 28 )) days ago" +%Y-%m-%d
}

today_index() {
  echo $(( $(date +%u) - 1 + 28 ))
}

# The code byte of a person's day of an index in a roster file: the name,
# then the day line's start date (4 bytes) and day count (2 bytes), then one
# byte a day.
person_code() {
  local roster=$1 name=$2 index=$3 at
  at=$(grep -obUa "$name" "$roster" | head -n1 | cut -d: -f1)
  [ -n "$at" ] || { echo "no $name in $roster" >&2; return 1; }
  od -An -tu1 -j $((at + ${#name} + 6 + index)) -N1 "$roster" | tr -d ' '
}

prepare() {
  local start index
  start=$(roster_start)
  index=$(today_index)
  printf '# Activities export for roster Sample.ros\r\n# Period %s for 364 days\r\n' "${start//-//}" \
    > "$KORVEX_HOME/standby.csv"
  printf 'Crew A:Anna Berg:%d:Standby\r\nCrew A:Anna Berg:%d:Standby\r\n' "$index" $((index + 1)) \
    >> "$KORVEX_HOME/standby.csv"
  # The export's remembered choices, in the roster's environment file.
  local names="Anna Berg;Bertil Dahl;Cecilia Ek;David Falk;Eva Gran;Filip Holm;Greta Isaksson;Hugo Jansson"
  names+=";Ida Karlsson;Johan Lind;Karin Molin;Lars Nilsson"
  {
    printf '\r\n[CalendarExport]\r\nNames=%s\r\n' "$names"
    printf 'StartDate=%s\r\n' "$(date -d "$start" +%d/%m/%Y)"
    printf 'EndDate=%s\r\n' "$(date -d "$start + 363 days" +%d/%m/%Y)"
    printf 'FilePerPerson=1\r\nFileName=%s\r\n' "$KORVEX_HOME/cal/team.vcs"
  } >> "$KORVEX_HOME/Sample.rnv"
  mkdir -p "$KORVEX_HOME/cal"
}

run_session() {
  prepare
  start_korvex "$KORVEX_HOME/Sample.ros" || return 1
  # File > Import > Activities...: the file typed into its field.
  menu_key f i a
  local dialog
  dialog=$(wait_window "^Import Selected Activities$") || { kill "$KORVEX_PID"; return 1; }
  focus_window "$dialog"
  xdotool key alt+f
  xdotool type --delay 20 "$KORVEX_HOME/standby.csv"
  xdotool key Return
  sleep 1
  focus_window "$KORVEX_WINDOW"
  # File > Export > Personal Roster...
  menu_key f t r
  dialog=$(wait_window "^Personal Roster Export$") || { kill "$KORVEX_PID"; return 1; }
  focus_window "$dialog"
  screenshot_window "$dialog" "$build/korvex-personal-roster-export.png"
  xdotool key Return
  for _ in $(seq 1 50); do
    [ "$(find "$KORVEX_HOME/cal" -name '*.vcs' | wc -l)" -ge 12 ] && break
    sleep 0.2
  done
  focus_window "$KORVEX_WINDOW"
  xdotool key ctrl+s
  sleep 1
  exit_korvex
}

check_after() {
  local files
  files=$(find "$KORVEX_HOME/cal" -name 'team_*.vcs' | wc -l)
  [ "$files" -eq 12 ] || { echo "the export wrote $files calendars, not one for each of the 12 people" >&2; exit 1; }
  local anna="$KORVEX_HOME/cal/team_Anna Berg.vcs" index
  index=$(today_index)
  grep -q "SUMMARY:On call at home" "$anna" || { echo "Anna's calendar has no standby day" >&2; exit 1; }
  for day in "$index" $((index + 1)); do
    [ "$(person_code "$KORVEX_HOME/Sample.ros" "Anna Berg" "$day")" = "$kStandbyId" ] ||
      { echo "the saved roster lacks the imported standby on day $day" >&2; exit 1; }
  done
  if python3 -c "import vobject" 2>/dev/null; then
    python3 - "$KORVEX_HOME/cal" <<'PY'
import pathlib, sys, vobject
for path in sorted(pathlib.Path(sys.argv[1]).glob("team_*.vcs")):
    calendar = vobject.readOne(path.read_text(encoding="utf-8"))
    events = calendar.contents.get("vevent", [])
    assert events, f"{path.name} holds no events"
    for event in events:
        assert event.dtstart.value < event.dtend.value, f"{path.name}: an event ends before it starts"
PY
    echo "every calendar read by python3-vobject"
  else
    echo "python3-vobject is not installed: the calendars were not parsed"
  fi
  echo "korvex under Xvfb: imported the activities file, exported 12 personal calendars, saved the import"
}

xvfb_main "$@"
