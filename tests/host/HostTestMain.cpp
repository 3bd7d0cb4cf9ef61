#include "host/XDisplay.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

// Host tests open plug-in editors in real windows: Xlib is made forgiving first, and a
// private Xvfb stands in when there is no display.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    tundra::host::prepareXlibForHosting();
    tundra::host::XDisplay display(1920, 1080);
    if (!display.isOpen())
        std::cerr << display.error() << "\n";
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
