#pragma once

#include <juce_core/juce_core.h>

namespace tundra::cli
{

// One line on stderr, redrawn in place while work goes on, shown only on a terminal. Messages
// said meanwhile clear it first, so no text lands on the progress line.
class ProgressLine
{
public:
    ProgressLine();

    void show(int percent, const juce::String& detail = {});
    // Prints a line on stdout (or stderr) below the progress line.
    void say(const juce::String& line, bool onStderr = false);
    // Shows 100 % once and ends the line; nothing more is drawn after.
    void complete();
    // Ends the line where it stands.
    void abandon();

private:
    void clear();
    void draw();

    bool visible;
    juce::String drawn;
    int percent = -1;
    juce::String detail;
};

} // namespace tundra::cli
