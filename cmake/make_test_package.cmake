# Makes the Debian package of BUILD_DIR afresh in PACKAGE_DIR (and nothing
# else there). Run by the packaging.deb test.
foreach(var CPACK BUILD_DIR PACKAGE_DIR)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
endforeach()
file(REMOVE_RECURSE "${PACKAGE_DIR}")
execute_process(COMMAND "${CPACK}" -G DEB -B "${PACKAGE_DIR}" --config "${BUILD_DIR}/CPackConfig.cmake"
                WORKING_DIRECTORY "${BUILD_DIR}" RESULT_VARIABLE made)
if(NOT made EQUAL 0)
  message(FATAL_ERROR "cpack could not make the package")
endif()
file(GLOB debs "${PACKAGE_DIR}/*.deb")
if(NOT debs)
  message(FATAL_ERROR "cpack made no package in ${PACKAGE_DIR}")
endif()
execute_process(COMMAND dpkg-deb --info ${debs})
execute_process(COMMAND dpkg-deb --contents ${debs})
