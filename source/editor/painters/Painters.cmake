# The painters: the scene and its knobs drawn on juce_graphics alone, with no window.
# The plug-in compiles them, and so does the web edition's module.
set(TUNDRA_EDITOR_PAINTER_SOURCES
    BackdropBlit.cpp
    BasinKnobPainter.cpp
    DialArcs.cpp
    DrawingHelpers.cpp
    EmbeddedTypeface.cpp
    FloralCloth.cpp
    KnobCaption.cpp
    Scene.cpp
    ScenePainters.cpp
    SpinnerShapes.cpp
    StageAnimation.cpp
    StageBackdrop.cpp
    StageComposition.cpp
    StageLamps.cpp
    StageSpinner.cpp
    TickRepaintAreas.cpp)
set(TUNDRA_EDITOR_FONTS
    "${CMAKE_CURRENT_LIST_DIR}/../../../resources/fonts/NotoSansCJKsc-Regular-ui.otf"
    "${CMAKE_CURRENT_LIST_DIR}/../../../resources/fonts/NotoSansCJKsc-Bold-ui.otf")
