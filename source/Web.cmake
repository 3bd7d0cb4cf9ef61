# The product's own code for the web edition's module (web/CMakeLists.txt adds this folder under
# emscripten): the engine, the editor's painters, the snapshot numbers' reader and the saved state,
# with the arithmetic the plug-in uses. The web build links it to its JUCE and its typefaces.
add_subdirectory(support)

file(GLOB tundra_web_engine_sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/engine/*.cpp")
include(editor/painters/Painters.cmake)
list(TRANSFORM TUNDRA_EDITOR_PAINTER_SOURCES PREPEND editor/painters/)
add_library(tundra_web_product OBJECT
    ${tundra_web_engine_sources}
    ${TUNDRA_EDITOR_PAINTER_SOURCES}
    shell/ShotConfig.cpp
    orven/SavedState.cpp)
target_include_directories(tundra_web_product PUBLIC "${CMAKE_CURRENT_SOURCE_DIR}")
target_compile_options(tundra_web_product PRIVATE ${TUNDRA_EXACT_FLOAT_FLAGS} ${tundra_warning_flags})
