# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (GCC, POSIX threads).
#
# TUNDRA_MINGW_HEADERS: a Debian 13 mingw-w64 include folder, used instead of the compiler's
#   own (Debian 12's lack the Direct2D 1.3 and UI Automation headers that JUCE 8 needs).
# TUNDRA_MINGW_PREFIX: a prefix with static libpng and libjpeg built for MinGW.
# TUNDRA_WINE_RUN: a launcher that runs a Windows program under Wine.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES TUNDRA_MINGW_HEADERS TUNDRA_MINGW_PREFIX TUNDRA_WINE_RUN)

set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32 ${TUNDRA_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(TUNDRA_WINE_RUN)
    set(CMAKE_CROSSCOMPILING_EMULATOR "${TUNDRA_WINE_RUN}")
endif()

# The compiler's search list with its own MinGW headers swapped for TUNDRA_MINGW_HEADERS, so
# that the C++ library's #include_next also lands in the newer headers.
function(tundra_mingw_include_flags lang language result)
    execute_process(COMMAND ${CMAKE_${lang}_COMPILER} -x ${language} -E -v -
        INPUT_FILE /dev/null OUTPUT_QUIET ERROR_VARIABLE search RESULT_VARIABLE failed)
    if(failed)
        message(FATAL_ERROR "${CMAKE_${lang}_COMPILER} does not run")
    endif()
    string(REGEX REPLACE ".*#include <...> search starts here:\n(.*)\nEnd of search list.*" "\\1" search "${search}")
    string(REPLACE "\n" ";" search "${search}")
    set(flags "-nostdinc")
    foreach(dir IN LISTS search)
        string(STRIP "${dir}" dir)
        get_filename_component(dir "${dir}" REALPATH)
        if(NOT dir STREQUAL "/usr/x86_64-w64-mingw32/include")
            string(APPEND flags " -isystem ${dir}")
        endif()
    endforeach()
    # Our shim for the few names even those headers lack wraps them, so it comes first.
    set(${result} "${flags} -isystem ${CMAKE_CURRENT_LIST_DIR}/mingw-shim -isystem ${TUNDRA_MINGW_HEADERS}" PARENT_SCOPE)
endfunction()

set(tundra_cxx_flags "-Wa,-mbig-obj")
if(TUNDRA_MINGW_HEADERS)
    tundra_mingw_include_flags(C c tundra_c_includes)
    tundra_mingw_include_flags(CXX c++ tundra_cxx_includes)
    string(APPEND tundra_cxx_flags " ${tundra_cxx_includes}")
    set(CMAKE_C_FLAGS_INIT "${tundra_c_includes}")
endif()
if(TUNDRA_MINGW_PREFIX)
    string(APPEND tundra_cxx_flags " -isystem ${TUNDRA_MINGW_PREFIX}/include")
    set(tundra_link_dirs "-L${TUNDRA_MINGW_PREFIX}/lib")
    set(tundra_image_libs -lpng -ljpeg)
endif()
# Windows 10 22H2 APIs; JUCE's Windows Media reader needs headers MinGW does not have.
set(CMAKE_CXX_FLAGS_INIT "${tundra_cxx_flags} -DNTDDI_VERSION=0x0A00000C -DJUCE_USE_WINDOWS_MEDIA_FORMAT=0")

# Static runtime, so that the module imports no MinGW DLLs.
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-static ${tundra_link_dirs}")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static ${tundra_link_dirs}")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-static ${tundra_link_dirs}")

# GCC ignores JUCE's #pragma comment(lib), so every system library is named here.
set(tundra_windows_libs
    ${tundra_image_libs} -lz
    -lkernel32 -luser32 -lgdi32 -lwinspool -lshell32 -lole32 -loleaut32 -luuid -lcomdlg32 -ladvapi32
    -lcomctl32 -ld2d1 -ld3d11 -ldbghelp -ldcomp -ldwmapi -ldwrite -ldxgi -ldxguid -limm32
    -lshlwapi -lversion -lwininet -lwinmm -lws2_32 -lrpcrt4 -lsetupapi -lsapi)
list(JOIN tundra_windows_libs " " tundra_windows_libs)
set(CMAKE_C_STANDARD_LIBRARIES "${tundra_windows_libs}")
set(CMAKE_CXX_STANDARD_LIBRARIES "${tundra_windows_libs}")
