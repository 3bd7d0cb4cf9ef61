#pragma once

#include <juce_graphics/juce_graphics.h>

#include <sys/types.h>

namespace tundra::host
{

// Xlib set up for a host that opens plug-in editors: thread support on, and errors (which a
// host without a window manager meets routinely) ignored instead of ending the process.
// Call before anything opens the display.
void prepareXlibForHosting();

// An X display for editors: the one DISPLAY names, or a private Xvfb started here and
// stopped with this object (always, when asked for a private one).
class XDisplay
{
public:
    enum class Use
    {
        existingOrPrivate,
        privateOnly
    };

    XDisplay(int width, int height, Use use = Use::existingOrPrivate);
    ~XDisplay();

    bool isOpen() const { return open; }
    const juce::String& error() const { return problem; }

private:
    pid_t server = -1;
    bool open = false;
    juce::String problem;

    JUCE_DECLARE_NON_COPYABLE(XDisplay)
};

// The pixels the X server shows in a screen rectangle, read back from the server.
juce::Image captureScreen(juce::Rectangle<int> area);

} // namespace tundra::host
