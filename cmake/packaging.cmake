# Installation and packages: `cmake --install` puts the program, its desktop
# entry, its software-centre listing and its icons where desktops look for
# them; `cpack` wraps the same files in a Debian package.
include(GNUInstallDirs)

set(ZEPHYRIX_APP_ID "com.quillmoth.zephyrix")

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

install(TARGETS zephyrix
  RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR}
  BUNDLE DESTINATION .)

if(UNIX AND NOT APPLE)
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/${ZEPHYRIX_APP_ID}.desktop"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES "${ZEPHYRIX_METAINFO}" DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  foreach(size 32 48 64 128 256 512)
    install(FILES "${PROJECT_SOURCE_DIR}/assets/icons/zephyrix-${size}.png"
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${ZEPHYRIX_APP_ID}.png)
  endforeach()
  install(FILES "${PROJECT_SOURCE_DIR}/packaging/copyright"
                "${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-Apache-2.0.txt"
                "${PROJECT_SOURCE_DIR}/assets/fonts/LICENSE-OFL-1.1.txt"
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/zephyrix)
endif()

set(CPACK_PACKAGE_NAME "zephyrix")
set(CPACK_PACKAGE_VENDOR "Quillmoth")
set(CPACK_PACKAGE_CONTACT "Quillmoth <feedback@quillmoth.com>")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Casual balloon-popping arcade game")
set(CPACK_PACKAGE_DESCRIPTION
    "Balloons of five kinds rise and sway; drag anywhere to aim a toy launcher and release to pop them. Endless mode, twenty stages in four worlds and five launchers to collect.")
set(CPACK_PACKAGE_HOMEPAGE_URL "${ZEPHYRIX_HOMEPAGE_URL}")
set(CPACK_STRIP_FILES ON)

if(UNIX AND NOT APPLE)
  set(CPACK_GENERATOR "DEB")
  set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
  set(CPACK_DEBIAN_PACKAGE_SECTION "games")
  set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
  # The Qt libraries the program links come from dpkg-shlibdeps; the QML
  # modules it loads at run time are listed here, because nothing links them.
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "qml6-module-qtqml, qml6-module-qtqml-workerscript, qml6-module-qtquick, qml6-module-qtquick-window, qml6-module-qtquick-templates, qml6-module-qtquick-controls, qml6-module-qt5compat-graphicaleffects")
  # Emoji in texts are in colour with this font; without it they fall back to
  # a plain font.
  set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-noto-color-emoji, qt6-wayland")
endif()

include(CPack)

if(ZEPHYRIX_BUILD_TESTS)
  include(${CMAKE_CURRENT_LIST_DIR}/packaging_tests.cmake)
endif()
