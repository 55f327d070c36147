# Where a Windows build's runtime lies on this machine: the Qt kit's DLLs and
# plugins, and the compiler's own DLLs (libstdc++, libgcc_s_seh, winpthread).
# The install of the portable folder copies from here
# (packaging/windows/), and the tests under Wine load from here.
get_target_property(AQ_QTCORE_DLL Qt5::Core IMPORTED_LOCATION_RELEASE)
get_filename_component(AQ_QT_BIN ${AQ_QTCORE_DLL} DIRECTORY)
get_filename_component(AQ_QT_PLUGIN_DIR ${AQ_QT_BIN}/../plugins ABSOLUTE)

set(AQ_RUNTIME_DIRS ${AQ_QT_BIN})
foreach(dll libstdc++-6.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
                  OUTPUT_VARIABLE found OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(IS_ABSOLUTE "${found}")
    get_filename_component(dir ${found} DIRECTORY)
    list(APPEND AQ_RUNTIME_DIRS ${dir})
  endif()
endforeach()
# Debian's MinGW keeps winpthread here, where the compiler does not look.
if(EXISTS /usr/x86_64-w64-mingw32/lib)
  list(APPEND AQ_RUNTIME_DIRS /usr/x86_64-w64-mingw32/lib)
endif()
list(REMOVE_DUPLICATES AQ_RUNTIME_DIRS)

# The Wine prefix the tests run in, made by tools/windows.sh.
set(AQ_WINEPREFIX ${CMAKE_BINARY_DIR}/wineprefix CACHE PATH "Wine prefix for the tests under Wine")
