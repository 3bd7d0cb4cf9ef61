# The same sources give the same binaries wherever the tree sits: build paths are rewritten to
# relative ones in everything the compiler records (__FILE__, debug information), and PE files
# carry no link time. __DATE__ and __TIME__ follow SOURCE_DATE_EPOCH, which scripts/package sets.
if(MSVC)
    return()
endif()

function(tundra_map_prefix from to)
    add_compile_options("-ffile-prefix-map=${from}=${to}")
endfunction()

tundra_map_prefix("${CMAKE_SOURCE_DIR}" ".")
file(REAL_PATH "${CMAKE_SOURCE_DIR}" tundra_real_source)
if(NOT tundra_real_source STREQUAL CMAKE_SOURCE_DIR)
    tundra_map_prefix("${tundra_real_source}" ".")
endif()
# The cache (JUCE, the MinGW headers) may be a link to a folder elsewhere.
if(EXISTS "${CMAKE_SOURCE_DIR}/.cache")
    file(REAL_PATH "${CMAKE_SOURCE_DIR}/.cache" tundra_real_cache)
    tundra_map_prefix("${tundra_real_cache}" ".cache")
endif()
file(REAL_PATH "${TUNDRA_JUCE_DIR}" tundra_real_juce)
tundra_map_prefix("${tundra_real_juce}" "juce")
# A build folder outside the tree; one inside it is covered by the tree's own mapping.
string(FIND "${CMAKE_BINARY_DIR}/" "${CMAKE_SOURCE_DIR}/" tundra_binary_in_source)
if(NOT tundra_binary_in_source EQUAL 0)
    tundra_map_prefix("${CMAKE_BINARY_DIR}" "build")
endif()

if(MINGW)
    add_link_options(-Wl,--no-insert-timestamp)
endif()
