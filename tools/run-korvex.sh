#!/usr/bin/env bash
# Installs what is missing, builds Korvex and starts it on the sample program
# folder (made on the first run, which prints the sysmaster password once,
# last, after the build's output), opening the sample roster. Needs a
# display.
# Usage: tools/run-korvex.sh [-j JOBS] [build folder] [sample folder]
# The build runs JOBS jobs at once, or CMAKE_BUILD_PARALLEL_LEVEL without -j,
# or the build tool's own number without either.
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=build-jobs.sh
source "$top/tools/build-jobs.sh"
parse_build_jobs "$@"
set -- "${BUILD_ARGS[@]+"${BUILD_ARGS[@]}"}"
build=${1:-"$top/build"}
sample=${2:-"$build/sample"}

"$top/tools/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja
cmake --build "$build" "${BUILD_JOBS[@]+"${BUILD_JOBS[@]}"}" --target korvex korvex-passwd korvex-sample-roster
"$top/tools/make-sample-folder.sh" "$build" "$sample"
KORVEX_HOME="$sample" exec "$build/src/korvex" "$sample/Sample.ros"
