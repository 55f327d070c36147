# Cross build for Windows x86_64 with Debian's MinGW-w64 (posix threads, as
# the Qt kit was built with) against a Qt 5.15 MinGW kit:
#
#   cmake -S . -B build-win -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake -DQT_KIT=.../qt5-mingw
#
# tools/windows.sh unpacks the kit and runs this. The kit's bin/ holds Linux
# builds of moc, rcc and uic, which its Qt5 CMake files name already;
# lrelease comes from the host's Qt (qttools5-dev-tools), as the kit has no
# Qt tools of its own.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(AQ_MINGW_PREFIX x86_64-w64-mingw32)
# The -posix variants: the kit's DLLs import winpthread, and std::thread
# needs it; the -win32 variants would mix two thread models in one program.
set(CMAKE_C_COMPILER   /usr/bin/${AQ_MINGW_PREFIX}-gcc-posix)
set(CMAKE_CXX_COMPILER /usr/bin/${AQ_MINGW_PREFIX}-g++-posix)
set(CMAKE_RC_COMPILER  /usr/bin/${AQ_MINGW_PREFIX}-windres)

set(QT_KIT "" CACHE PATH "The Qt 5.15 MinGW-w64 kit (the folder with bin/, lib/, plugins/)")
# CMake's compiler checks configure projects of their own: hand them the kit.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QT_KIT)
if(NOT QT_KIT)
  message(FATAL_ERROR "Give the Qt kit: -DQT_KIT=<folder> (tools/windows.sh unpacks it)")
endif()

set(CMAKE_FIND_ROOT_PATH /usr/${AQ_MINGW_PREFIX} ${QT_KIT})
set(CMAKE_PREFIX_PATH ${QT_KIT})
# Programs (moc, lrelease) run on the host; libraries, headers and CMake
# packages come from the Windows side only.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(Qt5_DIR ${QT_KIT}/lib/cmake/Qt5 CACHE PATH "")
# Qt Linguist's CMake package only runs the host's lrelease.
set(Qt5LinguistTools_DIR /usr/lib/x86_64-linux-gnu/cmake/Qt5LinguistTools CACHE PATH "")

# CTest runs the Windows programs of the build under Wine.
set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/../tools/wine-run.sh)
