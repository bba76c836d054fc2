#!/usr/bin/env bash
# Installs what is missing, builds Korvex and starts it on the sample program
# folder (made on the first run, which prints the sysmaster password once),
# opening the sample roster. Needs a display.
# Usage: tools/run-korvex.sh [build folder] [sample folder]
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
sample=${2:-"$build/sample"}

"$top/tools/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja
cmake --build "$build" --parallel --target korvex korvex-passwd korvex-sample-roster
"$top/tools/make-sample-folder.sh" "$build" "$sample"
KORVEX_HOME="$sample" exec "$build/src/korvex" "$sample/Sample.ros"
