# Tests of the desktop host: routing with fake speakers, browser and clipboard,
# the synthesised effects and their mixer, the fonts, and sound timing.
zephyrix_add_test(desktop_host_tests
  services/desktop_fakes.h
  services/desktop_host_test.cpp
  services/sound_synth_test.cpp
  services/sound_timing_test.cpp
  services/bundled_fonts_test.cpp
)
