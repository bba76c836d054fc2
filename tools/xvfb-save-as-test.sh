#!/usr/bin/env bash
# Starts the real korvex program under Xvfb on a copy of the sample folder,
# opens the sample roster, saves it under another name through File > Save
# As, driven by synthetic key presses, and checks that the saved roster reads
# back as the same bytes. Leaves a screenshot in the build folder.
# Usage: tools/xvfb-save-as-test.sh BUILD-FOLDER
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?build folder}" && pwd)

run_session() {
  "$build/src/korvex" "$KORVEX_HOME/Sample.ros" &
  local pid=$!
  local window=""
  for _ in $(seq 1 50); do
    window=$(xdotool search --name "Sample.ros - Korvex" 2>/dev/null | head -n1 || true)
    [ -n "$window" ] && break
    sleep 0.2
  done
  if [ -z "$window" ]; then
    echo "the main window with the sample roster did not appear" >&2
    kill "$pid" 2>/dev/null || true
    return 1
  fi
  xdotool windowactivate --sync "$window" 2>/dev/null || xdotool windowfocus --sync "$window"
  sleep 0.5
  xwd -root -silent | convert xwd:- "$build/korvex-main-window.png" 2>/dev/null || true
  # File > Save As..., the file name, Enter; then File > Exit.
  xdotool key --clearmodifiers alt+f
  sleep 0.3
  xdotool key a
  local dialog=""
  for _ in $(seq 1 50); do
    dialog=$(xdotool search --name "^Save As$" 2>/dev/null | head -n1 || true)
    [ -n "$dialog" ] && break
    sleep 0.2
  done
  [ -n "$dialog" ] || { echo "File > Save As opened no dialog" >&2; kill "$pid"; return 1; }
  sleep 1.5
  xdotool windowfocus --sync "$dialog" 2>/dev/null || true
  xdotool key ctrl+a
  xdotool type --delay 30 "$KORVEX_HOME/Copy.ros"
  sleep 0.3
  xdotool key Return
  for _ in $(seq 1 50); do
    [ -e "$KORVEX_HOME/Copy.ros" ] && break
    sleep 0.2
  done
  sleep 0.5
  xdotool windowfocus --sync "$window" 2>/dev/null || true
  xdotool key --clearmodifiers alt+f
  sleep 0.3
  xdotool key x
  for _ in $(seq 1 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    echo "korvex did not end through File > Exit" >&2
    kill "$pid"
    return 1
  fi
  wait "$pid"
}
# Inside the X server: the session alone.
if [ "${2:-}" = "--session" ]; then
  run_session
  exit
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$top/tools/make-sample-folder.sh" "$build" "$work/home" >/dev/null
export KORVEX_HOME="$work/home"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"

xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$build" --session

if ! cmp -s "$KORVEX_HOME/Sample.ros" "$KORVEX_HOME/Copy.ros"; then
  echo "the roster saved through File > Save As differs from the one opened" >&2
  exit 1
fi
[ ! -e "$KORVEX_HOME/Copy.LCK" ] || { echo "the lock file was left behind at exit" >&2; exit 1; }
echo "korvex under Xvfb: opened, saved as and read back the sample roster"
