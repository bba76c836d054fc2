#!/usr/bin/env bash
# The job count of the start scripts: "-j N", "-jN" or "--jobs N" before the
# other arguments. Sets JOBS (empty without one), BUILD_JOBS (the option for
# `cmake --build`, empty without a count so that CMAKE_BUILD_PARALLEL_LEVEL
# or the build tool's own number holds) and BUILD_ARGS (the other arguments).
parse_build_jobs() {
  JOBS=""
  BUILD_JOBS=()
  case "${1:-}" in
    -j|--jobs) JOBS=${2:?"$1 needs a number of jobs"}; shift 2 ;;
    -j*) JOBS=${1#-j}; shift ;;
  esac
  if [ -n "$JOBS" ]; then
    case "$JOBS" in
      *[!0-9]*|0) echo "the number of jobs must be a positive whole number: $JOBS" >&2; exit 2 ;;
    esac
    BUILD_JOBS=(--parallel "$JOBS")
  fi
  BUILD_ARGS=("$@")
}
