# Checks of what the Linux install hands to desktops and software centres:
# the listing and the desktop entry as the validators software centres and
# distributions use see them, and the installed files together.
if(NOT UNIX OR APPLE)
  return()
endif()

# From the packages appstream and desktop-file-utils (scripts/install-deps.sh).
# A missing tool makes its test fail as not run rather than vanish.
find_program(ZEPHYRIX_APPSTREAMCLI appstreamcli)
find_program(ZEPHYRIX_DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(ZEPHYRIX_LINTIAN lintian)
foreach(tool ZEPHYRIX_APPSTREAMCLI ZEPHYRIX_DESKTOP_FILE_VALIDATE ZEPHYRIX_LINTIAN)
  if(NOT ${tool})
    message(WARNING "${tool} not found: run scripts/install-deps.sh; its packaging tests will fail as not run")
  endif()
endforeach()

# --strict fails on warnings and infos too, which are things a software centre
# would show wrongly or not at all; pedantic hints are left out.
add_test(NAME packaging.metainfo_valid
         COMMAND ${ZEPHYRIX_APPSTREAMCLI} validate --no-net --strict --explain "${ZEPHYRIX_METAINFO}")

# desktop-file-validate fails only on errors; a warning is something a desktop
# may read differently, so it fails here too. Hints pass.
set(desktop_entry "${PROJECT_SOURCE_DIR}/packaging/${ZEPHYRIX_APP_ID}.desktop")
add_test(NAME packaging.desktop_entry_valid
         COMMAND ${ZEPHYRIX_DESKTOP_FILE_VALIDATE} "${desktop_entry}")
set_tests_properties(packaging.desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION "warning: ")

# Software centres show the newest release as the version: it must be this one.
string(REPLACE "." "\\." version_pattern "${PROJECT_VERSION}")
add_test(NAME packaging.metainfo_lists_this_version
         COMMAND ${ZEPHYRIX_APPSTREAMCLI} metainfo-to-news --format text "${ZEPHYRIX_METAINFO}" -)
set_tests_properties(packaging.metainfo_lists_this_version PROPERTIES
                     PASS_REGULAR_EXPRESSION "^Version ${version_pattern}\n")

# The installed tree as a software centre reads it: the listing must be where
# centres look, and its launchable must name the installed desktop entry.
add_test(NAME packaging.installed_listing
         COMMAND ${CMAKE_COMMAND}
                 -DBUILD_DIR=${PROJECT_BINARY_DIR}
                 -DTREE=${PROJECT_BINARY_DIR}/installed-listing-check
                 -DAPPSTREAMCLI=${ZEPHYRIX_APPSTREAMCLI}
                 -P "${CMAKE_CURRENT_LIST_DIR}/check_installed_listing.cmake")

# The Debian package as a player gets it, made from this build (cpack); the
# tests below read it.
set(package_dir "${PROJECT_BINARY_DIR}/package-check")
add_test(NAME packaging.deb
         COMMAND ${CMAKE_COMMAND} -DCPACK=${CMAKE_CPACK_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                 -DPACKAGE_DIR=${package_dir} -P "${CMAKE_CURRENT_LIST_DIR}/make_test_package.cmake")
set_tests_properties(packaging.deb PROPERTIES FIXTURES_SETUP zephyrix_deb RESOURCE_LOCK zephyrix_deb)

# lintian at its most demanding: every tag it reports must be justified in
# packaging/lintian-justified.txt.
add_test(NAME packaging.lintian
         COMMAND ${CMAKE_COMMAND} -DLINTIAN=${ZEPHYRIX_LINTIAN} -DPACKAGE_DIR=${package_dir}
                 -DJUSTIFIED=${PROJECT_SOURCE_DIR}/packaging/lintian-justified.txt
                 -P "${CMAKE_CURRENT_LIST_DIR}/check_lintian.cmake")

# Installed with only what it declares, the game finds every QML module it imports.
add_test(NAME packaging.qml_depends
         COMMAND ${CMAKE_COMMAND} -DPACKAGE_DIR=${package_dir} -DQML_DIR=${PROJECT_SOURCE_DIR}/src/ui/qml
                 -DIMPORT_PATH=${ZEPHYRIX_QML_IMPORT_PATH} -DSCANNER=${ZEPHYRIX_QMLIMPORTSCANNER}
                 -P "${CMAKE_CURRENT_LIST_DIR}/check_qml_depends.cmake")
set_tests_properties(packaging.lintian packaging.qml_depends PROPERTIES
                     FIXTURES_REQUIRED zephyrix_deb RESOURCE_LOCK zephyrix_deb)
