/*
 * Renders a voice through the plug-in offline and writes the result as a WAV. parse turns words
 * and options into RenderSettings, loadInput fills an Audio from a file or the demo voice, and
 * runRender loads the plug-in at that audio's own rate and processes the samples in place, block
 * by block. The two controls may move from a start to an end value, set anew at the head of a
 * block. Failures in parse and loadInput end with 2, later ones with 1.
 */
#include "host/PluginHost.h"
#include "tundravox/Arguments.h"
#include "tundravox/AudioFiles.h"
#include "tundravox/Commands.h"
#include "tundravox/PluginSearch.h"

#include <iostream>
#include <unistd.h>

namespace tundra::cli
{

namespace
{
// A control whose from and to values are equal stays still; a rate of 0 means none was asked for.
struct RenderSettings
{
    juce::File input, output;
    bool demo = false;
    float chaziFrom = 0.0f, chaziTo = 0.0f, shangtouFrom = 0.0f, shangtouTo = 0.0f;
    int blockSize = 512;
    double rate = 0.0;
    juce::File bundle;
};

bool parse(const Arguments& arguments, RenderSettings& settings, juce::String& error)
{
    const auto& words = arguments.positional();
    // A lone word is the output of a demo even without --demo, while --demo with two words is
    // refused, so an input is not dropped unnoticed.
    settings.demo = arguments.has("demo") || words.size() == 1;
    if (words.size() != (settings.demo ? 1 : 2))
    {
        error = "give IN.wav OUT.wav, or --demo OUT.wav";
        return false;
    }
    settings.output = juce::File::getCurrentWorkingDirectory().getChildFile(words[words.size() - 1]);
    if (!settings.demo)
        settings.input = juce::File::getCurrentWorkingDirectory().getChildFile(words[0]);

    const auto chazi = arguments.number("chazi", 0.0, 0.0, 100.0, error);
    const auto shangtou = arguments.number("shangtou", 0.0, 0.0, 100.0, error);
    if (!chazi || !shangtou)
        return false;
    // The end values default to the start values, so --chazi 30 alone holds 30 throughout. That
    // default dereferences both starts, which is why they are checked first.
    const auto chaziTo = arguments.number("chazi-to", *chazi, 0.0, 100.0, error);
    const auto shangtouTo = arguments.number("shangtou-to", *shangtou, 0.0, 100.0, error);
    const auto block = arguments.number("block", 512.0, 1.0, 65536.0, error);
    const auto rate = arguments.number("rate", 0.0, 8000.0, 384000.0, error);
    if (!chaziTo || !shangtouTo || !block || !rate)
        return false;

    settings.chaziFrom = (float) *chazi;
    settings.chaziTo = (float) *chaziTo;
    settings.shangtouFrom = (float) *shangtou;
    settings.shangtouTo = (float) *shangtouTo;
    settings.blockSize = (int) *block;
    settings.rate = *rate;
    const auto choice = choosePlugin(arguments, error);
    if (!choice)
        return false;
    settings.bundle = choice->bundle;
    return true;
}

bool loadInput(const RenderSettings& settings, Audio& audio, juce::String& error)
{
    if (settings.demo)
    {
        audio = makeDemoVoice(settings.rate > 0.0 ? settings.rate : 48000.0, 2, 6.0);
        return true;
    }
    if (!readAudio(settings.input, audio, error))
        return false;
    if (audio.samples.getNumChannels() < 1 || audio.samples.getNumChannels() > 2)
    {
        error = "unsupported channel count " + juce::String(audio.samples.getNumChannels()) +
                " (the plug-in takes mono or stereo)";
        return false;
    }
    // At 0 the file keeps its own rate; an equal rate skips the resampler and leaves the samples
    // untouched.
    if (settings.rate > 0.0 && !juce::exactlyEqual(settings.rate, audio.sampleRate))
        audio = resampled(audio, settings.rate);
    return true;
}

class Progress
{
public:
    // Shown only when stderr is a terminal, so logs and pipes get no carriage returns.
    explicit Progress(int samples) : total(samples), visible(isatty(STDERR_FILENO) != 0) {}
    ~Progress()
    {
        // show is given block starts, which lie below total, so the closing 100% has to come from
        // here.
        if (visible)
            std::cerr << "\rrendering 100%\n";
    }
    void show(int done)
    {
        // jmax keeps an empty input from dividing by zero. Of 1000 samples, a block starting at
        // 512 gives 51%; an unchanged percentage is not printed again.
        const auto percent = (int) (100.0 * done / juce::jmax(1, total));
        if (visible && percent != shown)
            std::cerr << "\rrendering " << (shown = percent) << "%" << std::flush;
    }

private:
    int total;
    bool visible;
    int shown = -1;
};
} // namespace

int runRender(const Arguments& arguments)
{
    RenderSettings settings;
    Audio audio;
    juce::String error;
    if (!parse(arguments, settings, error) || !loadInput(settings, audio, error))
    {
        std::cerr << "render: " << error << "\n";
        return 2;
    }

    auto plugin = host::loadPlugin(settings.bundle, audio.sampleRate, settings.blockSize, error);
    if (plugin == nullptr)
    {
        std::cerr << "render: " << error << "\n";
        return 1;
    }
    auto* chazi = host::findParameter(*plugin, "Chazi");
    auto* shangtou = host::findParameter(*plugin, "Shangtou");
    if (chazi == nullptr || shangtou == nullptr ||
        !host::useChannels(*plugin, audio.samples.getNumChannels()))
    {
        std::cerr << "render: the module at " << settings.bundle.getFullPathName()
                  << " is not Quorvane Tundravox or refuses the channel count\n";
        return 1;
    }

    // The start values go in before prepareToPlay, so the plug-in prepares with them; without
    // automation they are not set again.
    host::setParameterValue(*chazi, settings.chaziFrom);
    host::setParameterValue(*shangtou, settings.shangtouFrom);
    plugin->prepareToPlay(audio.sampleRate, settings.blockSize);

    const auto total = audio.samples.getNumSamples();
    const auto automated = !juce::exactlyEqual(settings.chaziFrom, settings.chaziTo) ||
                           !juce::exactlyEqual(settings.shangtouFrom, settings.shangtouTo);
    Progress progress(total);
    host::processInBlocks(
        *plugin, audio.samples, settings.blockSize,
        [&](int first)
        {
            if (automated)
            {
                // The ramp is a staircase with one step per block: for 48001 samples and a block
                // starting at 512, t is 512 / 48000, so a move from 0 to 100 stands at about 1.07.
                // jmax covers an input of one sample or none.
                const auto t = (float) first / (float) juce::jmax(1, total - 1);
                host::setParameterValue(*chazi, juce::jmap(t, settings.chaziFrom, settings.chaziTo));
                host::setParameterValue(*shangtou, juce::jmap(t, settings.shangtouFrom, settings.shangtouTo));
            }
            progress.show(first);
        });
    plugin->releaseResources();

    if (!writeWav(settings.output, audio, error))
    {
        std::cerr << "render: " << error << "\n";
        return 1;
    }
    std::cout << "wrote " << settings.output.getFullPathName() << " (" << audio.samples.getNumChannels()
              << " channels, " << audio.sampleRate << " Hz, " << total << " samples)\n";
    return 0;
}

} // namespace tundra::cli
