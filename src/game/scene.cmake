# The scene painter (QtGui only, headless) and scene snapshots.
add_library(zephyrix_scene STATIC
  game/gaussian_blur.h game/gaussian_blur.cpp
  game/sprite_cache.h game/sprite_cache.cpp
  game/game_painter.h game/game_painter_support.h
  game/game_painter.cpp
  game/game_painter_balloons.cpp
  game/game_painter_launchers.cpp
  game/game_painter_effects.cpp
  game/scene_snapshot.h game/scene_snapshot.cpp
)
target_include_directories(zephyrix_scene PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(zephyrix_scene PUBLIC zephyrix_rules Qt6::Gui PRIVATE zephyrix_warnings)
target_link_libraries(zephyrix_core INTERFACE zephyrix_scene)
