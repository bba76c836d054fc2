#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every Korvex test.
# Usage: tools/run-tests.sh [-j JOBS] [build folder] [extra CMake options...]
# The build and the tests run JOBS jobs at once, or CMAKE_BUILD_PARALLEL_LEVEL
# without -j (the build tool's own number for the build and one test per
# processor without either).
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
# shellcheck source=build-jobs.sh
source "$top/tools/build-jobs.sh"
parse_build_jobs "$@"
set -- "${BUILD_ARGS[@]+"${BUILD_ARGS[@]}"}"
build=${1:-"$top/build"}
shift || true

"$top/tools/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja "$@"
cmake --build "$build" "${BUILD_JOBS[@]+"${BUILD_JOBS[@]}"}"
ctest --test-dir "$build" --output-on-failure --parallel "${JOBS:-${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}}"
