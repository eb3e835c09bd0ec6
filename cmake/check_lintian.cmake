cmake_minimum_required(VERSION 3.25)
# Runs lintian at its most demanding (-E -I --pedantic) on the package made
# by the packaging.deb test and fails on every tag that the list beside the
# packaging (packaging/lintian-justified.txt) does not name with its reason.
# Run by the packaging.lintian test.
foreach(var LINTIAN PACKAGE_DIR JUSTIFIED)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()

file(GLOB debs "${PACKAGE_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${PACKAGE_DIR}, found ${count}")
endif()

# "tag  reason" lines; # starts a comment.
file(STRINGS "${JUSTIFIED}" lines)
set(justified "")
foreach(line IN LISTS lines)
  if(line MATCHES "^([a-z0-9][a-z0-9.+-]*)[ \t]+[^ \t]")
    list(APPEND justified "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[a-z0-9]")
    message(FATAL_ERROR "${JUSTIFIED}: no reason given in: ${line}")
  endif()
endforeach()

execute_process(COMMAND "${LINTIAN}" -E -I --pedantic --tag-display-limit 0 ${debs}
                OUTPUT_VARIABLE report ERROR_VARIABLE errors RESULT_VARIABLE status)
message("${report}")
if(report STREQUAL "" AND NOT status EQUAL 0)
  message(FATAL_ERROR "lintian did not run: ${errors}")
endif()

string(REPLACE "\n" ";" report_lines "${report}")
set(unjustified "")
foreach(line IN LISTS report_lines)
  # "<E|W|I|P|X>: <package> [<type>]: <tag> [context]"; N: lines are notes.
  if(line MATCHES "^([EWIPX]): [^:]+: ([a-z0-9][a-z0-9.+-]*)")
    if(NOT CMAKE_MATCH_2 IN_LIST justified)
      list(APPEND unjustified "${line}")
    endif()
  endif()
endforeach()
if(unjustified)
  list(JOIN unjustified "\n  " shown)
  message(FATAL_ERROR "lintian tags not justified in ${JUSTIFIED}:\n  ${shown}")
endif()
