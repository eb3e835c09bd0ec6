# Checks that the package made by the packaging.deb test depends on every
# package holding a QML module the game's QML imports, so the installed game
# starts with only what it declares. The modules are read from the QML files'
# own import lines, apart from how the package found them (qmlimportscanner),
# and with the modules those import in turn; no QML module package it does
# not need is listed. Run by the packaging.qml_depends test.
foreach(var PACKAGE_DIR QML_DIR IMPORT_PATH SCANNER)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
include("${CMAKE_CURRENT_LIST_DIR}/qml_module_packages.cmake")

file(GLOB debs "${PACKAGE_DIR}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "expected one package in ${PACKAGE_DIR}, found ${count}")
endif()
execute_process(COMMAND dpkg-deb --field ${debs} Depends OUTPUT_VARIABLE depends RESULT_VARIABLE read)
if(NOT read EQUAL 0)
  message(FATAL_ERROR "cannot read the Depends of ${debs}")
endif()
# The package names alone, without versions or alternatives' bars.
string(REGEX REPLACE "\\([^)]*\\)" "" depends "${depends}")
string(REGEX REPLACE "[ \t\n]" "" depends "${depends}")
string(REGEX REPLACE "[,|]" ";" depends "${depends}")

set(missing "")
# The modules each QML file names in an import line, other than the game's own.
file(GLOB_RECURSE qml_files "${QML_DIR}/*.qml")
set(direct "")
foreach(file IN LISTS qml_files)
  file(STRINGS "${file}" imports REGEX "^[ \t]*import[ \t]+[A-Za-z]")
  foreach(line IN LISTS imports)
    if(line MATCHES "^[ \t]*import[ \t]+([A-Za-z][A-Za-z0-9.]*)" AND NOT CMAKE_MATCH_1 STREQUAL "Zephyrix")
      list(APPEND direct "${CMAKE_MATCH_1}")
    endif()
  endforeach()
endforeach()
list(REMOVE_DUPLICATES direct)
foreach(module IN LISTS direct)
  string(REPLACE "." "/" folder "${module}")
  execute_process(COMMAND dpkg-query -S "${IMPORT_PATH}/${folder}/qmldir" OUTPUT_VARIABLE owner
                  RESULT_VARIABLE found ERROR_QUIET)
  if(NOT found EQUAL 0 OR NOT owner MATCHES "^([^:,]+)")
    message(FATAL_ERROR "no installed package holds the QML module ${module}, which the game imports")
  endif()
  if(NOT CMAKE_MATCH_1 IN_LIST depends)
    list(APPEND missing "${CMAKE_MATCH_1} (for import ${module})")
  endif()
endforeach()

# And the modules those modules import (the style's own parts, for one).
qml_module_packages(all_needed SCANNER "${SCANNER}" QML_DIR "${QML_DIR}" IMPORT_PATH "${IMPORT_PATH}")
foreach(package IN LISTS all_needed)
  if(NOT package IN_LIST depends)
    list(APPEND missing "${package}")
  endif()
endforeach()

# A QML module package nothing imports any more is a dependency to drop.
set(unused "")
foreach(package IN LISTS depends)
  if(package MATCHES "^qml6-module-" AND NOT package IN_LIST all_needed)
    list(APPEND unused "${package}")
  endif()
endforeach()
if(unused)
  list(JOIN unused ", " shown)
  message(FATAL_ERROR "the package depends on QML modules nothing imports: ${shown}")
endif()

list(REMOVE_DUPLICATES missing)
if(missing)
  list(JOIN missing ", " shown)
  message(FATAL_ERROR "the package does not depend on: ${shown}\nIts Depends: ${depends}")
endif()
message("every QML module the game imports is in the package's Depends")
