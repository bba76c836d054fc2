# Installs the build into a scratch prefix and checks that the program and
# its password tool, its desktop entry and the roster MIME type land where a
# desktop looks for them.
# Run with -DBUILD_DIR=<build> -DPREFIX=<scratch folder>.
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
foreach(installed bin/korvex bin/korvex-passwd share/applications/korvex.desktop share/mime/packages/korvex-roster.xml)
  if(NOT EXISTS "${PREFIX}/${installed}")
    message(FATAL_ERROR "not installed: ${installed}")
  endif()
endforeach()
file(READ "${PREFIX}/share/applications/korvex.desktop" desktop)
file(READ "${PREFIX}/share/mime/packages/korvex-roster.xml" mime)
if(NOT desktop MATCHES "\nMimeType=application/x-korvex-roster;" OR NOT desktop MATCHES "\nExec=korvex %f")
  message(FATAL_ERROR "the desktop entry does not open roster files with korvex")
endif()
if(NOT mime MATCHES "type=\"application/x-korvex-roster\"" OR NOT mime MATCHES "<glob pattern=\"\\*\\.ros\"/>")
  message(FATAL_ERROR "the MIME type does not cover *.ros")
endif()
