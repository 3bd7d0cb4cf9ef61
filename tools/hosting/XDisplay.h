#pragma once

#include <juce_graphics/juce_graphics.h>

#include <sys/types.h>

struct _XDisplay;

namespace tundra::host
{

// Xlib set up for a host that opens plug-in editors: thread support on, and errors (which a
// host without a window manager meets routinely) ignored instead of ending the process.
// Call before anything opens the display.
void prepareXlibForHosting();

// For work that opens no window: the module connects to an X server when DISPLAY names one (and
// to :0 when it names none), and Xlib ends the process when that server goes away; so DISPLAY
// names one that is never there. Call before JUCE starts.
void keepOffXServers();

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

// An invisible window above everything over a screen rectangle, which takes the pointer there: the
// windows under it see the pointer leave (or never enter), so a picture of them shows no hover,
// wherever the display's pointer lies. The pointer itself is not moved.
class PointerShield
{
public:
    explicit PointerShield(juce::Rectangle<int> area);
    ~PointerShield();

private:
    _XDisplay* display = nullptr;
    unsigned long window = 0;

    JUCE_DECLARE_NON_COPYABLE(PointerShield)
};

} // namespace tundra::host
