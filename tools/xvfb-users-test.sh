#!/usr/bin/env bash
# Starts the real korvex program under Xvfb on a copy of the sample folder
# (the start-up account tavu logs in), adds the user dora with korvex-passwd
# while Korvex runs, and logs in as dora through File > Login As: Korvex reads
# the password file again, so the new user can log in, and the reopened
# roster's lock file names dora. Afterwards the password file is still the
# owner's alone (0600) and still holds dora, and no lock file is left.
# Usage: tools/xvfb-users-test.sh BUILD-FOLDER
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=xvfb/lib.sh
source "$top/tools/xvfb/lib.sh"

run_session() {
  start_korvex "$KORVEX_HOME/Sample.ros" || { echo "the main window with the sample roster did not appear" >&2; return 1; }
  local pid=$KORVEX_PID
  grep -q "^tavu Unknown " "$KORVEX_HOME/Sample.LCK" || { echo "the lock file does not name tavu" >&2; kill "$pid"; return 1; }

  printf 'dora-secret\n' | "$build/src/tools/korvex-passwd" --file "$KORVEX_HOME/passwd.txt" add dora Planners >/dev/null

  # File > Login As..., dora and her password, Enter.
  menu_key f l
  local dialog
  dialog=$(wait_window "^Korvex Login$") || { echo "File > Login As opened no login dialog" >&2; kill "$pid"; return 1; }
  focus_window "$dialog"
  xdotool type --delay 30 "dora"
  xdotool key Tab
  sleep 0.2
  xdotool type --delay 30 "dora-secret"
  sleep 0.2
  xdotool key Return
  local named=""
  for _ in $(seq 1 50); do
    if grep -q "^dora Unknown " "$KORVEX_HOME/Sample.LCK" 2>/dev/null; then
      named=yes
      break
    fi
    sleep 0.2
  done
  if [ -z "$named" ]; then
    echo "after Login As the roster's lock file does not name dora: $(tr -d '\0' < "$KORVEX_HOME/Sample.LCK" 2>/dev/null)" >&2
    xdotool search --name "Korvex" getwindowname %@ >&2 2>/dev/null || true
    kill "$pid"
    return 1
  fi
  sleep 0.3
  exit_korvex
}

check_after() {
  local mode
  mode=$(stat -c %a "$KORVEX_HOME/passwd.txt")
  [ "$mode" = 600 ] || { echo "passwd.txt has mode $mode, not 600" >&2; exit 1; }
  grep -q "^dora:" "$KORVEX_HOME/passwd.txt" || { echo "the user added while Korvex ran was lost" >&2; exit 1; }
  [ ! -e "$KORVEX_HOME/Sample.LCK" ] || { echo "the lock file was left behind at exit" >&2; exit 1; }
  echo "korvex under Xvfb: a user added while it ran logged in through File > Login As and took the roster's lock"
}

xvfb_main "$@"
