# Shared build settings for the project's own targets.

include("${CMAKE_CURRENT_LIST_DIR}/IncludeRules.cmake")

# The engine's arithmetic must stay exactly as written, so floating-point contraction into
# FMAs is off everywhere and fast-math is never on.
if(MSVC)
    set(TUNDRA_EXACT_FLOAT_FLAGS /fp:precise)
else()
    set(TUNDRA_EXACT_FLOAT_FLAGS -ffp-contract=off -fno-fast-math)
endif()

# The VST3 SDK's sources inside JUCE use multi-character constants on purpose.
function(tundra_allow_multichar target)
    if(NOT MSVC)
        target_compile_options(${target} PRIVATE -Wno-multichar)
    endif()
endfunction()

function(tundra_compile_settings target)
    target_link_libraries(${target} PRIVATE juce::juce_recommended_config_flags)
    target_compile_options(${target} PRIVATE ${TUNDRA_EXACT_FLOAT_FLAGS})
    target_compile_definitions(${target} PRIVATE
        JUCE_WEB_BROWSER=0
        JUCE_USE_CURL=0
        JUCE_VST3_CAN_REPLACE_VST2=0
        JUCE_USE_FLAC=0
        JUCE_USE_OGGVORBIS=0)
endfunction()

# A static library that compiles JUCE modules exposes their include paths and definitions
# to its consumers, so that JUCE is compiled once per library and not again in each consumer.
function(tundra_link_juce_library consumer library)
    target_link_libraries(${consumer} PRIVATE ${library})
    tundra_compile_with_juce_of(${consumer} ${library})
endfunction()

# Compiles a target against the JUCE headers and definitions of a library that compiles JUCE,
# without linking it: the target's objects go into that library or next to it.
function(tundra_compile_with_juce_of target library)
    target_include_directories(${target} PRIVATE $<TARGET_PROPERTY:${library},INCLUDE_DIRECTORIES>)
    target_compile_definitions(${target} PRIVATE $<TARGET_PROPERTY:${library},COMPILE_DEFINITIONS>)
    target_compile_options(${target} PRIVATE ${TUNDRA_EXACT_FLOAT_FLAGS})
endfunction()

if(MINGW)
    # JUCE's headers silence the warnings about their own code with pragmas that MinGW's GCC cannot
    # take everywhere (scripts/juce-patches/0102 leaves them out there). For our sources they are
    # system headers instead, so what they warn about stays JUCE's.
    list(APPEND tundra_warning_flags "-isystem${TUNDRA_JUCE_DIR}/modules")
endif()

# Adds our own sources to a target, with our warning flags (cmake/Warnings.cmake) on them only:
# JUCE's and the VST3 SDK's sources compiled into the same target keep their own flags.
function(tundra_add_sources target)
    target_sources(${target} PRIVATE ${ARGN})
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS
        "${tundra_warning_flags}")
endfunction()

# Defines DEFINITION for every source file of the targets in DIRECTORY and below, except JUCE's.
function(tundra_define_in_own_sources directory definition)
    get_property(targets DIRECTORY "${directory}" PROPERTY BUILDSYSTEM_TARGETS)
    foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
            continue()
        endif()
        get_target_property(target_dir ${target} SOURCE_DIR)
        get_target_property(sources ${target} SOURCES)
        foreach(source IN LISTS sources)
            if(source MATCHES "^\\$<")
                continue()
            endif()
            get_filename_component(path "${source}" ABSOLUTE BASE_DIR "${target_dir}")
            string(FIND "${path}" "${TUNDRA_JUCE_DIR}/" in_juce)
            if(NOT in_juce EQUAL 0)
                set_property(SOURCE "${path}" TARGET_DIRECTORY ${target} APPEND PROPERTY
                    COMPILE_DEFINITIONS ${definition})
            endif()
        endforeach()
    endforeach()
    get_property(subdirectories DIRECTORY "${directory}" PROPERTY SUBDIRECTORIES)
    foreach(subdirectory IN LISTS subdirectories)
        tundra_define_in_own_sources("${subdirectory}" ${definition})
    endforeach()
endfunction()
