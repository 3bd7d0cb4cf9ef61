/*
 * Measures the plug-in and writes one PNG per chart into a folder. The command line is checked in
 * full before the plug-in is loaded or the folder made, then the charts are worked through in
 * table order on one shared HostedRun. Each is measured, drawn and written before the next begins,
 * so charts already finished remain when a later one fails or the user stops the command.
 */
#include "hosting/PluginHost.h"
#include "measure/HostedRun.h"
#include "plot/Figures.h"
#include "tundravox/commands/Arguments.h"
#include "tundravox/commands/Commands.h"
#include "tundravox/commands/PluginSearch.h"
#include "tundravox/files/ImageFile.h"

#include <iostream>

namespace tundra::cli
{

namespace
{
// One row per chart. The name serves both as the value of --only and as the file name, so "echo"
// is written to echo.png.
struct Chart
{
    const char* name;
    // Takes the measurements on the hosted plug-in and returns the figure, which is drawn
    // afterwards at chartWidth by panelHeight.
    plot::Figure (*make)(measure::HostedRun&);
    int panelHeight;
};

const Chart charts[] = {
    {"voicing", plot::voicingFigure, 560},
    {"saturation", plot::saturationFigure, 400},
    {"echo", plot::echoFigure, 380},
    {"wobble", plot::wobbleFigure, 520},
};
constexpr int chartWidth = 1200;
} // namespace

int runPlot(const Arguments& arguments)
{
    juce::String error;
    const auto rate = arguments.number("rate", 48000.0, 8000.0, 384000.0, error);
    const auto only = arguments.text("only");
    juce::StringArray names;
    for (const auto& chart : charts)
        names.add(chart.name);
    // The accepted names come from the table, so a new row is offered in this message without
    // further change.
    if (only.isNotEmpty() && !names.contains(only))
        error = "--only takes one of " + names.joinIntoString(", ");
    // An earlier error is kept, so that the user reads about the first problem.
    if (arguments.positional().size() != 1 && error.isEmpty())
        error = "give the folder to write the charts into";
    if (error.isNotEmpty() || !rate)
    {
        std::cerr << "plot: " << error << "\n";
        return 2;
    }

    const auto folder = juce::File::getCurrentWorkingDirectory().getChildFile(arguments.positional()[0]);
    const auto choice = choosePlugin(arguments, error);
    if (!choice)
        return fail("plot", error, 1);
    auto plugin = host::loadPlugin(choice->bundle, *rate, 512, error);
    // With no plug-in the test ends before createDirectory, so a failed load does not leave a new
    // folder behind.
    if (plugin == nullptr || !folder.createDirectory())
    {
        std::cerr << "plot: " << (plugin == nullptr ? error : "cannot create " + folder.getFullPathName())
                  << "\n";
        return 1;
    }

    measure::HostedRun run(*plugin, *rate);
    // An exception thrown while measuring, drawing or writing becomes a message and exit code 1.
    try
    {
        for (const auto& chart : charts)
        {
            if (only.isNotEmpty() && only != chart.name)
                continue;
            const auto figure = chart.make(run);
            const auto file = folder.getChildFile(juce::String(chart.name) + ".png");
            // Asked after the measurement and before the output is created, so a signal that
            // arrives while measuring leaves an older chart in place.
            if (const auto stopped = stoppedBefore("plot", file))
                return *stopped;
            juce::PNGImageFormat png;
            auto output = OutputFile::create(file, {}, error);
            if (output == nullptr ||
                !writeImage(plot::drawFigure(figure, chartWidth, chart.panelHeight), png, *output, error))
                return fail("plot", error, 1);
            // Each chart is told of as it is written, also through a pipe.
            std::cout << "wrote " << file.getFullPathName() << "\n  " << figure.caption << std::endl;
        }
    }
    catch (const std::exception& failure)
    {
        std::cerr << "plot: " << failure.what() << "\n";
        return 1;
    }
    plugin->releaseResources();
    return 0;
}

} // namespace tundra::cli
