# The desktop host: sound effects, sharing and links, and the bundled fonts.
find_package(Qt6 6.4 REQUIRED COMPONENTS Gui Multimedia)

add_library(zephyrix_desktop_host STATIC
  services/audio_output.h
  services/sound_synth.h services/sound_synth.cpp
  services/sound_mixer.h services/sound_mixer.cpp
  services/system_audio_output.h services/system_audio_output.cpp
  services/url_opener.h services/url_opener.cpp
  services/text_clipboard.h services/text_clipboard.cpp
  services/desktop_host.h services/desktop_host.cpp
  services/desktop_host_setup.h services/desktop_host_setup.cpp
  services/bundled_fonts.h services/bundled_fonts.cpp
  services/desktop_identity.h services/desktop_identity.cpp
)
target_include_directories(zephyrix_desktop_host PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zephyrix_desktop_host PUBLIC zephyrix_services Qt6::Gui Qt6::Multimedia PRIVATE zephyrix_warnings)
qt_add_resources(zephyrix_desktop_host zephyrix_fonts
  PREFIX "/zephyrix/fonts"
  BASE "${PROJECT_SOURCE_DIR}/assets/fonts"
  FILES
    "${PROJECT_SOURCE_DIR}/assets/fonts/Roboto-Regular.ttf"
    "${PROJECT_SOURCE_DIR}/assets/fonts/Roboto-Medium.ttf"
    "${PROJECT_SOURCE_DIR}/assets/fonts/Roboto-Bold.ttf"
    "${PROJECT_SOURCE_DIR}/assets/fonts/Roboto-Black.ttf"
    "${PROJECT_SOURCE_DIR}/assets/fonts/MaterialIcons-Regular.ttf"
    "${PROJECT_SOURCE_DIR}/assets/fonts/ZephyrixEmoji.ttf"
)
set(ZEPHYRIX_ICON_SIZES 32 48 64 128 256 512)
list(TRANSFORM ZEPHYRIX_ICON_SIZES REPLACE "(.+)" "${PROJECT_SOURCE_DIR}/assets/icons/zephyrix-\\1.png"
     OUTPUT_VARIABLE ZEPHYRIX_ICON_FILES)
qt_add_resources(zephyrix_desktop_host zephyrix_icons
  PREFIX "/zephyrix/icons"
  BASE "${PROJECT_SOURCE_DIR}/assets/icons"
  FILES ${ZEPHYRIX_ICON_FILES}
)
target_link_libraries(zephyrix_core INTERFACE zephyrix_desktop_host)
