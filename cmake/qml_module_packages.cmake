# The Debian packages that hold the QML modules the game's QML imports, found
# rather than listed by hand so they cannot drift: qmlimportscanner follows
# the imports of QML_DIR (and of the modules they import, in IMPORT_PATH)
# and dpkg names the package that owns each module's qmldir. Modules built
# into the program, or not present on this machine (other platforms' styles),
# have no path and need no package.
#
# qml_module_packages(<out> SCANNER <qmlimportscanner> QML_DIR <dir> IMPORT_PATH <dir>)
# sets <out> to the sorted list of packages; fails on a module whose owner
# dpkg does not know.
function(qml_module_packages out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "SCANNER;QML_DIR;IMPORT_PATH" "")
  execute_process(COMMAND "${arg_SCANNER}" -rootPath "${arg_QML_DIR}" -importPath "${arg_IMPORT_PATH}"
                  OUTPUT_VARIABLE json RESULT_VARIABLE scanned ERROR_VARIABLE errors)
  if(NOT scanned EQUAL 0)
    message(FATAL_ERROR "qmlimportscanner failed on ${arg_QML_DIR}: ${errors}")
  endif()
  string(JSON count LENGTH "${json}")
  set(packages "")
  if(count GREATER 0)
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON path ERROR_VARIABLE no_path GET "${json}" ${i} path)
      if(no_path OR NOT path)
        continue()
      endif()
      execute_process(COMMAND dpkg-query -S "${path}/qmldir" OUTPUT_VARIABLE owner RESULT_VARIABLE found
                      ERROR_QUIET)
      string(JSON name GET "${json}" ${i} name)
      if(NOT found EQUAL 0 OR NOT owner MATCHES "^([^:,]+)(:[a-z0-9]+)?: ")
        message(FATAL_ERROR "no Debian package owns ${path}/qmldir (the QML module ${name})")
      endif()
      list(APPEND packages "${CMAKE_MATCH_1}")
    endforeach()
  endif()
  list(REMOVE_DUPLICATES packages)
  list(SORT packages)
  set(${out} "${packages}" PARENT_SCOPE)
endfunction()
