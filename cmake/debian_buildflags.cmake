# Debian's hardening flags for every target, as `dpkg-buildflags` gives them
# with all hardening features on (stack protector, _FORTIFY_SOURCE, format
# checks, full RELRO, PIE, control-flow protection). scripts/build.sh turns
# this on, so the build that is tested is the build that is packaged; the
# build type keeps choosing the optimisation and the debug information.
option(ZEPHYRIX_DEBIAN_BUILDFLAGS "Compile and link with Debian's hardening flags (dpkg-buildflags)" OFF)
if(NOT ZEPHYRIX_DEBIAN_BUILDFLAGS)
  return()
endif()

find_program(ZEPHYRIX_DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
foreach(kind CPPFLAGS CXXFLAGS LDFLAGS)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${ZEPHYRIX_DPKG_BUILDFLAGS} --get ${kind}
    OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE got)
  if(NOT got EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${kind} failed")
  endif()
  separate_arguments(flags UNIX_COMMAND "${flags}")
  # Optimisation and debug information are the build type's; the prefix map
  # would name the folder CMake happened to run in.
  list(FILTER flags EXCLUDE REGEX "^-O[0-9sgz]?$|^-g[0-9]?$|^-ffile-prefix-map=")
  set(debian_${kind} ${flags})
endforeach()
message(STATUS "Debian hardening flags: ${debian_CPPFLAGS} ${debian_CXXFLAGS} / ${debian_LDFLAGS}")
add_compile_options(${debian_CPPFLAGS} ${debian_CXXFLAGS})
add_link_options(${debian_LDFLAGS})
