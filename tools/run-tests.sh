#!/usr/bin/env bash
# Installs what is missing, configures, builds and runs every Korvex test.
# Usage: tools/run-tests.sh [build folder] [extra CMake options...]
set -euo pipefail

top=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$top/build"}
shift || true

"$top/tools/install-deps.sh"
cmake -S "$top" -B "$build" -G Ninja "$@"
cmake --build "$build" --parallel
ctest --test-dir "$build" --output-on-failure --parallel "$(nproc)"
