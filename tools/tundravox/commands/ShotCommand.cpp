/*
 * Takes one picture of the plug-in's editor for a given set of values and writes it to an image
 * file. runShot checks the numbers and the output path first, then puts the values into the
 * process environment, and only then picks the module and hands it to one of the two capture
 * functions. That order matters, because the module gets the values through the environment and
 * not through a call. Both capture functions report failure as an invalid image, with the reason
 * in error where there is one.
 */
#include "hosting/EditorWindow.h"
#include "hosting/PlainViewHost.h"
#include "hosting/PluginHost.h"
#include "hosting/XDisplay.h"
#include "tundravox/commands/Arguments.h"
#include "tundravox/commands/Commands.h"
#include "tundravox/commands/PluginSearch.h"
#include "tundravox/files/ImageFile.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <iostream>

namespace tundra::cli
{

namespace
{
constexpr int settleMilliseconds = 1500;

// The editor in a window of JUCE's hosting, which announces the host scale as a DAW does.
juce::Image captureHosted(const juce::File& bundle, float hostScale, juce::String& error)
{
    auto plugin = host::loadPlugin(bundle, 48000.0, 512, error);
    if (plugin == nullptr)
        return {};
    // The window refers to the plug-in, so it is declared after it and destroyed before it on
    // return.
    host::EditorWindow window(*plugin, {0, 0}, hostScale);
    if (!window.isOpen())
    {
        error = "the plug-in opened no editor";
        return {};
    }
#if JUCE_LINUX
    // A knob under the display's pointer would show its hover colour in the picture.
    const host::PointerShield shield(window.screenArea());
#endif
    // The editor gets 1500 ms to open and draw before the picture is taken; a much shorter wait
    // could catch it half drawn.
    window.settle(settleMilliseconds);
    return window.capture();
}

juce::Image capturePlainHosted([[maybe_unused]] const juce::File& bundle,
                               [[maybe_unused]] std::optional<float> scaleBeforeAttaching,
                               juce::String& error)
{
#if JUCE_WINDOWS
    return host::capturePlainView(bundle, scaleBeforeAttaching, settleMilliseconds, error);
#else
    // The empty image returned with this message makes runShot end with exit code 1.
    error = "--plain-host is for Windows";
    return {};
#endif
}
} // namespace

int runShot(const Arguments& arguments)
{
    juce::String error;
    const auto chazi = arguments.number("chazi", 0.0, 0.0, 100.0, error);
    const auto shangtou = arguments.number("shangtou", 0.0, 0.0, 100.0, error);
    const auto level = arguments.number("level", 0.0, 0.0, 1.0, error);
    const auto phase = arguments.number("phase", 0.0, -1.0e6, 1.0e6, error);
    const auto scale = arguments.number("scale", 1.0, 1.0, 4.0, error);
    const auto hostScale = arguments.number("host-scale", 1.0, 1.0, 4.0, error);
    // An error already found in a number is kept, so the user sees the first problem and not this
    // one.
    if (arguments.positional().size() != 1 && error.isEmpty())
        error = "give one picture file to write (.png or .jpg)";
    if (error.isNotEmpty() || !chazi || !shangtou || !level || !phase || !scale || !hostScale)
    {
        std::cerr << "shot: " << error << "\n";
        return 2;
    }
    const auto file = juce::File::getCurrentWorkingDirectory().getChildFile(arguments.positional()[0]);
    const auto format = imageFormatFor(file, error);
    // Without a format no output is created, so error still holds the reason from imageFormatFor.
    // Doing this before the plug-in is loaded refuses a bad path early, with exit code 2; later
    // failures give 1.
    const auto output = format != nullptr ? OutputFile::create(file, {}, error) : nullptr;
    if (output == nullptr)
        return fail("shot", error, 2);

    // The module reads snapshot mode from the process environment when its first instance is made.
    const auto shot = juce::StringArray{juce::String(*chazi), juce::String(*shangtou), juce::String(*level),
                                        juce::String(*phase)}
                          .joinIntoString(",");
#if JUCE_WINDOWS
    _putenv_s("TUNDRA_SHOT", shot.toRawUTF8());
    _putenv_s("TUNDRA_SHOT_SCALE", juce::String(*scale).toRawUTF8());
#else
    // The last argument makes setenv replace a value inherited from the shell.
    setenv("TUNDRA_SHOT", shot.toRawUTF8(), 1);
    setenv("TUNDRA_SHOT_SCALE", juce::String(*scale).toRawUTF8(), 1);
#endif

    const auto choice = choosePlugin(arguments, error);
    if (!choice)
        return fail("shot", error, 1);
    const auto image =
        arguments.has("plain-host")
            ? capturePlainHosted(choice->bundle,
                                 arguments.has("host-scale") ? std::optional<float>((float) *hostScale)
                                                             : std::nullopt,
                                 error)
            : captureHosted(choice->bundle, (float) *hostScale, error);
    // A capture can come back invalid with no reason set, so a general message stands in.
    if (!image.isValid())
        return fail("shot", error.isEmpty() ? juce::String("cannot capture the editor") : error, 1);
    // This is the last look for an interruption before the target is replaced.
    if (const auto stopped = stoppedBefore("shot", file))
        return *stopped;
    if (!writeImage(image, *format, *output, error))
        return fail("shot", error, 1);
    std::cout << "wrote " << file.getFullPathName() << " (" << image.getWidth() << " x " << image.getHeight()
              << ")\n";
    return 0;
}

} // namespace tundra::cli
