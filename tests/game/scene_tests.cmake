# Painter and snapshot tests.
zephyrix_add_test(painter_tests
  game/painter_support.h
  game/painter_backdrop_test.cpp
  game/painter_scene_test.cpp
  game/scene_snapshot_test.cpp
)
target_compile_definitions(painter_tests PRIVATE
  ZEPHYRIX_SCENE_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/scenes")
