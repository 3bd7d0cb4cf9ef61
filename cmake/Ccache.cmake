# ccache with a base directory, so that clones at other paths share hits. A one-word
# launcher script, because JUCE's nested juceaide build passes the launcher on as one string.
find_program(TUNDRA_CCACHE ccache)
if(TUNDRA_CCACHE AND NOT CMAKE_CXX_COMPILER_LAUNCHER)
    set(launcher "${CMAKE_BINARY_DIR}/ccache-launcher")
    file(CONFIGURE OUTPUT "${launcher}.in" CONTENT
        "#!/bin/sh\nCCACHE_BASEDIR='${CMAKE_SOURCE_DIR}' CCACHE_NOHASHDIR=1 exec '${TUNDRA_CCACHE}' \"$@\"\n")
    file(COPY_FILE "${launcher}.in" "${launcher}")
    file(CHMOD "${launcher}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
    set(CMAKE_C_COMPILER_LAUNCHER "${launcher}")
    set(CMAKE_CXX_COMPILER_LAUNCHER "${launcher}")
endif()
