# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (g++-mingw-w64-x86-64-posix).
# The posix flavour is the one whose libstdc++ has std::thread and std::mutex, which Qt and
# the game use. Qt for Windows is found in ZEPHYRIX_QT_MINGW (a folder holding lib/cmake/Qt6),
# given as a cache variable or in the environment; the host's Qt supplies moc, rcc and the
# QML tools (QT_HOST_PATH).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(ZEPHYRIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${ZEPHYRIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${ZEPHYRIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${ZEPHYRIX_MINGW_TRIPLE}-windres)

if(NOT ZEPHYRIX_QT_MINGW AND DEFINED ENV{ZEPHYRIX_QT_MINGW})
  set(ZEPHYRIX_QT_MINGW "$ENV{ZEPHYRIX_QT_MINGW}")
endif()
# try_compile projects read this file again without the cache: hand the folder on.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES ZEPHYRIX_QT_MINGW)

# Libraries, headers and packages come from the MinGW root, Qt for Windows and any root given
# as CMAKE_FIND_ROOT_PATH, never from the Linux host; programs (the host's Qt tools) come from
# the host only.
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${ZEPHYRIX_MINGW_TRIPLE} ${ZEPHYRIX_QT_MINGW})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
