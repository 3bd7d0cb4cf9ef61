/*
 * Keeps one line of progress on a terminal by blanking and redrawing it on stderr; when stderr is
 * not a terminal, only the messages given to say are printed. drawn remembers the text on screen,
 * so clear knows how many characters to blank.
 */
#include "tundravox/terminal/ProgressLine.h"

#include <iostream>

#if JUCE_WINDOWS
#include <io.h>
#define isatty _isatty
#define STDERR_FILENO 2
#else
#include <unistd.h>
#endif

namespace tundra::cli
{

ProgressLine::ProgressLine() : visible(isatty(STDERR_FILENO) != 0) {}

void ProgressLine::show(int newPercent, const juce::String& newDetail)
{
    if (newPercent == percent && newDetail == detail)
        return;
    percent = newPercent;
    detail = newDetail;
    draw();
}

void ProgressLine::draw()
{
    if (!visible || percent < 0)
        return;
    const auto text =
        "rendering " + juce::String(percent) + "%" + (detail.isEmpty() ? juce::String() : " " + detail);
    clear();
    std::cerr << text << std::flush;
    drawn = text;
}

void ProgressLine::clear()
{
    if (visible && drawn.isNotEmpty())
        std::cerr << "\r" << juce::String::repeatedString(" ", drawn.length()) << "\r" << std::flush;
    drawn.clear();
}

void ProgressLine::say(const juce::String& line, bool onStderr)
{
    // The progress line is wiped first and redrawn afterwards, so the message does not run into
    // it.
    clear();
    (onStderr ? std::cerr : std::cout) << line << std::endl;
    draw();
}

void ProgressLine::complete()
{
    if (visible && percent >= 0)
    {
        show(100, detail);
        std::cerr << "\n" << std::flush;
        drawn.clear();
    }
    // From here on show draws nothing, while say still prints.
    visible = false;
}

void ProgressLine::abandon()
{
    clear();
    visible = false;
}

} // namespace tundra::cli
