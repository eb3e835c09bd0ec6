# Installation and packages: `cmake --install` puts the program, its desktop
# entry, its software-centre listing, its manual page and its icons where
# desktops look for them; `cpack` wraps the same files in a Debian package.
include(GNUInstallDirs)

set(ZEPHYRIX_APP_ID "com.quillmoth.zephyrix")
set(ZEPHYRIX_MAINTAINER "Quillmoth <feedback@quillmoth.com>")

# The game's web addresses, set once here. The listing's screenshots are the
# PNGs in packaging/screenshots, published under ZEPHYRIX_SCREENSHOTS_URL.
set(ZEPHYRIX_SITE_URL "https://quillmoth.com")
set(ZEPHYRIX_HOMEPAGE_URL "${ZEPHYRIX_SITE_URL}/games")
set(ZEPHYRIX_SCREENSHOTS_URL "${ZEPHYRIX_SITE_URL}/zephyrix/screenshots")
set(ZEPHYRIX_METAINFO "${PROJECT_BINARY_DIR}/packaging/${ZEPHYRIX_APP_ID}.metainfo.xml")
configure_file("${PROJECT_SOURCE_DIR}/packaging/${ZEPHYRIX_APP_ID}.metainfo.xml.in" "${ZEPHYRIX_METAINFO}" @ONLY)

# A windowed program: no console on Windows, an .app bundle on macOS.
set_target_properties(zephyrix PROPERTIES
  WIN32_EXECUTABLE ON
  MACOSX_BUNDLE ON
  MACOSX_BUNDLE_BUNDLE_NAME "Zephyrix"
  MACOSX_BUNDLE_GUI_IDENTIFIER "${ZEPHYRIX_APP_ID}"
  MACOSX_BUNDLE_BUNDLE_VERSION "${PROJECT_VERSION}"
  MACOSX_BUNDLE_SHORT_VERSION_STRING "${PROJECT_VERSION}")

# Games go where Debian puts them: /usr/games (or <prefix>/games).
if(UNIX AND NOT APPLE)
  set(ZEPHYRIX_INSTALL_BINDIR "games")
else()
  set(ZEPHYRIX_INSTALL_BINDIR "${CMAKE_INSTALL_BINDIR}")
endif()

if(WIN32)
  set(ZEPHYRIX_WINDOWS_ICON "${PROJECT_SOURCE_DIR}/assets/icons/zephyrix.ico")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/windows/zephyrix.rc.in"
                 "${PROJECT_BINARY_DIR}/packaging/zephyrix.rc" @ONLY)
  target_sources(zephyrix PRIVATE "${PROJECT_BINARY_DIR}/packaging/zephyrix.rc")
  set_property(SOURCE "${PROJECT_BINARY_DIR}/packaging/zephyrix.rc" APPEND PROPERTY OBJECT_DEPENDS
               "${ZEPHYRIX_WINDOWS_ICON}")
endif()

install(TARGETS zephyrix
  RUNTIME DESTINATION ${ZEPHYRIX_INSTALL_BINDIR}
  BUNDLE DESTINATION .)
if(UNIX AND NOT APPLE AND CMAKE_STRIP)
  # A stripped install (cpack's, `cmake --install --strip`) also drops the
  # compiler's notes, as Debian's own packaging tools do.
  install(CODE "
    if(CMAKE_INSTALL_DO_STRIP)
      execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                              \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ZEPHYRIX_INSTALL_BINDIR}/zephyrix\")
    endif()")
endif()

if(UNIX AND NOT APPLE)
  # The newest release in the listing dates the manual page.
  file(READ "${ZEPHYRIX_METAINFO}" metainfo)
  if(NOT metainfo MATCHES "<release version=\"${PROJECT_VERSION}\" date=\"([0-9-]+)\"")
    message(FATAL_ERROR "the listing has no dated <release> for ${PROJECT_VERSION}")
  endif()
  set(ZEPHYRIX_RELEASE_DATE "${CMAKE_MATCH_1}")
  set(packaging_out "${PROJECT_BINARY_DIR}/packaging")
  configure_file("${PROJECT_SOURCE_DIR}/packaging/zephyrix.6.in" "${packaging_out}/zephyrix.6" @ONLY)

  # Debian wants the manual page and the changelog compressed at most, with
  # no time stamp; the changelog is made from the listing's releases.
  add_custom_command(OUTPUT "${packaging_out}/man/zephyrix.6.gz"
    COMMAND ${CMAKE_COMMAND} -E copy "${packaging_out}/zephyrix.6" "${packaging_out}/man/zephyrix.6"
    COMMAND gzip -9 -n -f "${packaging_out}/man/zephyrix.6"
    DEPENDS "${packaging_out}/zephyrix.6"
    COMMENT "Compressing the manual page" VERBATIM)
  add_custom_command(OUTPUT "${packaging_out}/changelog.gz"
    COMMAND ${CMAKE_COMMAND} -DMETAINFO=${ZEPHYRIX_METAINFO} -DOUT=${packaging_out}/changelog.gz
            -DPACKAGE=zephyrix "-DMAINTAINER=${ZEPHYRIX_MAINTAINER}"
            -P "${PROJECT_SOURCE_DIR}/cmake/make_changelog.cmake"
    DEPENDS "${ZEPHYRIX_METAINFO}" "${PROJECT_SOURCE_DIR}/cmake/make_changelog.cmake"
    COMMENT "Writing the changelog from the listing's releases" VERBATIM)
  add_custom_target(zephyrix_package_docs ALL
    DEPENDS "${packaging_out}/man/zephyrix.6.gz" "${packaging_out}/changelog.gz")

  install(FILES "${PROJECT_SOURCE_DIR}/packaging/${ZEPHYRIX_APP_ID}.desktop"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES "${ZEPHYRIX_METAINFO}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES "${packaging_out}/man/zephyrix.6.gz" DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
  foreach(size 16 22 24 32 48 64 128 256 512)
    install(FILES "${PROJECT_SOURCE_DIR}/assets/icons/zephyrix-${size}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZEPHYRIX_APP_ID}.png)
  endforeach()
  install(FILES "${PROJECT_SOURCE_DIR}/assets/icons/zephyrix.svg"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          RENAME ${ZEPHYRIX_APP_ID}.svg)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright" "${packaging_out}/changelog.gz"
                "${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-Apache-2.0.txt"
                "${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-OFL-1.1.txt"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zephyrix)
endif()

set(CPACK_PACKAGE_NAME "zephyrix")
set(CPACK_PACKAGE_VENDOR "Quillmoth")
set(CPACK_PACKAGE_CONTACT "${ZEPHYRIX_MAINTAINER}")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual balloon-popping arcade game")
# Debian's extended description: lines of at most 80 columns, an empty line
# between paragraphs.
set(CPACK_PACKAGE_DESCRIPTION [[
Balloons of five kinds rise from the bottom of the screen and sway in the
breeze. Drag anywhere to aim a toy launcher, slingshot-style, and release to
pop them on an arc before they float away.

Play the endless mode or twenty stages in four worlds, earn up to three stars
on each, and spend the coins of every run on five toy launchers, each with a
flight of its own.]])
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZEPHYRIX_HOMEPAGE_URL}")
set(CPACK_STRIP_FILES ON)

if(UNIX AND NOT APPLE)
  set(CPACK_GENERATOR "DEB")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION "games")
  set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
  # The Qt libraries the program links come from dpkg-shlibdeps; the QML
  # modules it loads at run time are found from its QML's imports when the
  # package is made (cmake/cpack_project_config.cmake.in).
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  # Emoji in texts are in colour with this font; without it they fall back to
  # a plain font.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, qt6-wayland")
  find_program(ZEPHYRIX_QMLIMPORTSCANNER qmlimportscanner
               HINTS "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_LIBEXECS}" "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS}" REQUIRED)
  set(ZEPHYRIX_QML_IMPORT_PATH "${QT6_INSTALL_PREFIX}/${QT6_INSTALL_QML}")
  configure_file("${CMAKE_CURRENT_LIST_DIR}/cpack_project_config.cmake.in"
                 "${PROJECT_BINARY_DIR}/packaging/cpack_project_config.cmake" @ONLY)
  set(CPACK_PROJECT_CONFIG_FILE "${PROJECT_BINARY_DIR}/packaging/cpack_project_config.cmake")
endif()

include(CPack)

if(ZEPHYRIX_BUILD_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_tests.cmake)
endif()
