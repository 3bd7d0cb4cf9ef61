#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <optional>

namespace tundra::cli
{

struct RenderSettings
{
    float chaziFrom = 0.0f, chaziTo = 0.0f, shangtouFrom = 0.0f, shangtouTo = 0.0f;
    int blockSize = 512;
    double rate = 0.0;                 // 0 keeps the input's rate
    std::optional<double> tailSeconds; // empty: the tail the plug-in reports
    juce::String bits;                 // empty: the output format's default
    bool allowTruncated = false;
};

// One file to render: input (or the demo phrase when demo) into output.
struct RenderTask
{
    juce::File input, output;
    bool demo = false;
};

struct RenderOutcome
{
    int exitCode = 0;     // 0 written, 1 failed, 2 refused, 130/143 stopped by a signal
    juce::String message; // what was written, or why not
    juce::String warning; // said on success when something is not as it should be
};

// How far the task a renderer works on has come, read by another thread.
struct RenderProgress
{
    std::atomic<juce::int64> done{0}, expected{0};
};

// Runs a call on the message thread and returns when it is done.
using MessageThreadCall = std::function<void(const std::function<void()>&)>;

// Renders tasks through one plug-in instance, block by block: memory stays the same whatever
// the file's length. The hosted plug-in is prepared and released on the message thread, as
// JUCE's hosting requires; blocks are processed on the calling thread.
class Renderer
{
public:
    Renderer(juce::AudioPluginInstance& instance, MessageThreadCall messageThread)
        : plugin(instance), onMessageThread(std::move(messageThread))
    {
    }

    RenderOutcome render(const RenderTask& task, const RenderSettings& settings, RenderProgress& progress);

private:
    juce::AudioPluginInstance& plugin;
    MessageThreadCall onMessageThread;
};

} // namespace tundra::cli
