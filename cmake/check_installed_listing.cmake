cmake_minimum_required(VERSION 3.25)
# Installs the build into a fresh TREE and lets appstreamcli check it as a
# software centre would read it. Run by the packaging.installed_listing test.
foreach(var BUILD_DIR TREE APPSTREAMCLI)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${TREE}")
set(ENV{DESTDIR} "")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${TREE}"
                OUTPUT_QUIET RESULT_VARIABLE installed)
if(NOT installed EQUAL 0)
  message(FATAL_ERROR "cmake --install into ${TREE} failed")
endif()

execute_process(COMMAND "${APPSTREAMCLI}" validate-tree --no-net --strict --explain "${TREE}"
                RESULT_VARIABLE valid)
if(NOT valid EQUAL 0)
  message(FATAL_ERROR "appstreamcli validate-tree found problems in ${TREE}")
endif()
file(REMOVE_RECURSE "${TREE}")
