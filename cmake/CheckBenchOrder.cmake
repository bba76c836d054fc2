# Runs every core benchmark once, in a random order, with the temporary
# folder pointed at an empty scratch folder, and checks that all of them ran
# and that none left a file behind.
# Run with -DBENCH=<korvex_bench> -DSCRATCH=<scratch folder>.
file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
set(ENV{TMPDIR} "${SCRATCH}")
execute_process(COMMAND "${BENCH}" --benchmark_enable_random_interleaving=true --benchmark_min_time=0.001
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE errors)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the benchmarks failed in a random order (${result}):\n${output}\n${errors}")
endif()
if(output MATCHES "ERROR OCCURRED")
  message(FATAL_ERROR "a benchmark reported an error:\n${output}")
endif()
file(GLOB left "${SCRATCH}/*")
if(left)
  message(FATAL_ERROR "the benchmarks left scratch files behind: ${left}")
endif()
file(REMOVE_RECURSE "${SCRATCH}")
