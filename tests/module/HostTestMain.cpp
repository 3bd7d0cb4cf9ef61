#include "hosting/XDisplay.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Host tests open plug-in editors in real windows and move the real pointer: Xlib is made
// forgiving first, and each test process gets an X server of its own, so tests running in
// parallel never click into each other's windows.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    tundra::host::prepareXlibForHosting();
    tundra::host::XDisplay display(1920, 1080, tundra::host::XDisplay::Use::privateOnly);
    if (!display.isOpen())
        std::cerr << display.error() << "\n";
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
