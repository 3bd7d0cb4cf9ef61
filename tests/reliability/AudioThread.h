#pragma once

#include "shell/TundraProcessor.h"

#include <atomic>
#include <cmath>
#include <thread>

namespace tundra::test
{

// Stands in for a host's audio thread: prepares the processor, then plays blocks whose every
// sample has the given magnitude (alternating sign) until destroyed, counting blocks and
// those that come out non-finite.
class AudioThread
{
public:
    explicit AudioThread(TundraProcessor& p, float magnitude = 0.25f) : processor(p), level(magnitude)
    {
        processor.prepareToPlay(48000.0, blockSize);
        thread = std::thread([this] { run(); });
    }

    ~AudioThread()
    {
        running = false;
        thread.join();
    }

    std::atomic<int> blocks{0};
    std::atomic<int> nonFiniteBlocks{0};

private:
    static constexpr int blockSize = 256;

    void run()
    {
        juce::AudioBuffer<float> buffer(2, blockSize);
        juce::MidiBuffer midi;
        while (running)
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample(ch, i, i % 2 == 0 ? level : -level);
            processor.processBlock(buffer, midi);
            if (!allFinite(buffer))
                ++nonFiniteBlocks;
            ++blocks;
        }
    }

    static bool allFinite(const juce::AudioBuffer<float>& buffer)
    {
        for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                if (!std::isfinite(buffer.getSample(ch, i)))
                    return false;
        return true;
    }

    TundraProcessor& processor;
    const float level;
    std::atomic<bool> running{true};
    std::thread thread;
};

} // namespace tundra::test
