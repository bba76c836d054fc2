#!/usr/bin/env bash
# Makes the sample program folder Korvex starts on: the sample environment,
# a password file and a generated sample roster.
# Usage: tools/make-sample-folder.sh BUILD-FOLDER SAMPLE-FOLDER
#
# The password file holds the start-up account "tavu" (password "tavu", in
# group "Planners" with the everyday planning rights), so the program starts
# without a dialog, and "sysmaster" (group "Administrators", every right)
# with a random password, printed once here, last and on a line of its own,
# and stored nowhere else.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:?build folder}
folder=${2:?sample folder}

mkdir -p "$folder"
passwd="$folder/passwd.txt"
if [ ! -e "$passwd" ]; then
  secret=$(head -c 12 /dev/urandom | base64 | tr -d '/+=' | cut -c1-12)
  printf '%s\n' "$secret" | "$build/src/tools/korvex-passwd" --file "$passwd" create Administrators sysmaster >/dev/null
  # Change activities, view personnel details, create new rosters, save,
  # change presentation, reports, notes and exports.
  "$build/src/tools/korvex-passwd" --file "$passwd" group Planners 0x1C9E >/dev/null
  printf 'tavu\n' | "$build/src/tools/korvex-passwd" --file "$passwd" add tavu Planners >/dev/null
fi
[ -e "$folder/korvex.env" ] || cp "$top/tests/data/sample.env" "$folder/korvex.env"
[ -e "$folder/korvex.ini" ] || printf '[Login]\nStartupAccount=tavu\nReservedName=sysmaster\n' > "$folder/korvex.ini"
# The roster starts on the Monday four weeks before this week's and covers
# 52 weeks, so today lies inside it; every day of it may be changed.
[ -e "$folder/Sample.ros" ] || "$build/src/tools/korvex-sample-roster" "$folder/korvex.env" "$folder/Sample.ros" >/dev/null
# Last, so that no other output hides it: the password on a line of its own.
if [ -n "${secret:-}" ]; then
  echo "Sample folder $folder made. The password of the user sysmaster (shown only now) is:"
  echo "$secret"
fi
