# The warnings on our own sources, as errors where CMAKE_COMPILE_WARNING_AS_ERROR is on (every
# preset sets it). CMake would make that a property of whole targets, which would reach JUCE's
# and the VST3 SDK's sources compiled into ours; so the property stays off, and the error flag
# goes with our sources' warning flags only.
set(tundra_warnings_as_errors "${CMAKE_COMPILE_WARNING_AS_ERROR}")
set(CMAKE_COMPILE_WARNING_AS_ERROR OFF)
if(EMSCRIPTEN)
    # The web build does not load JUCE's CMake, where its recommended set is defined.
    set(tundra_warning_flags -Wall -Wextra)
else()
    set(tundra_warning_flags "$<TARGET_PROPERTY:juce::juce_recommended_warning_flags,INTERFACE_COMPILE_OPTIONS>")
endif()
if(tundra_warnings_as_errors)
    list(APPEND tundra_warning_flags "$<IF:$<CXX_COMPILER_ID:MSVC>,/WX,-Werror>")
endif()
