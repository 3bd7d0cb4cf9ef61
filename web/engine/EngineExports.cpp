#include "engine/VoiceEngine.h"
#include "shell/InputLevel.h"
#include "support/DemoVoice.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

// The engine as a WebAssembly module: a plain C interface for the page's audio worklet and its
// offline renderer. An instance owns its engine and the two channel blocks that JavaScript fills
// and reads in the module's memory.

namespace
{
// The browser's audio thread works in blocks of 128 frames; the offline renderer uses the same.
constexpr int blockLength = 128;

struct WebEngine
{
    tundra::VoiceEngine engine;
    float left[blockLength] = {};
    float right[blockLength] = {};
    // The highest input peak in dBFS since the face last took it, as the processor publishes it.
    float inputPeakDb = -120.0f;
};
} // namespace

extern "C"
{
    WebEngine* tundraCreate()
    {
        return new WebEngine;
    }

    void tundraDestroy(WebEngine* web)
    {
        delete web;
    }

    float* tundraChannel(WebEngine* web, int channel)
    {
        return channel == 0 ? web->left : web->right;
    }

    void tundraPrepare(WebEngine* web, double sampleRate, float chaziRaw, float shangtouRaw)
    {
        web->engine.prepare(sampleRate, chaziRaw, shangtouRaw);
    }

    void tundraProcess(WebEngine* web, int numChannels, int numSamples, float chaziRaw, float shangtouRaw)
    {
        numChannels = std::clamp(numChannels, 1, 2);
        numSamples = std::clamp(numSamples, 0, blockLength);
        if (numSamples > 0)
        {
            float* channels[] = {web->left, web->right};
            const juce::AudioBuffer<float> input(channels, numChannels, numSamples);
            web->inputPeakDb =
                std::max(web->inputPeakDb, tundra::peakLevelDb(tundra::inputPeak(input, numSamples)));
        }
        web->engine.process(web->left, web->right, numChannels, numSamples, chaziRaw, shangtouRaw);
    }

    // Takes the highest input peak since the last call and starts again from silence.
    float tundraTakeInputPeakDb(WebEngine* web)
    {
        return std::exchange(web->inputPeakDb, -120.0f);
    }

    // The host program's demo voice as one channel of `seconds` at the rate, in memory the caller
    // frees with free(); its length in frames goes to *length.
    float* tundraDemoVoice(double sampleRate, double seconds, int* length)
    {
        const auto voice = tundra::support::demoVoice(sampleRate, seconds);
        *length = (int) voice.size();
        auto* samples = static_cast<float*>(std::malloc(sizeof(float) * std::max<size_t>(1, voice.size())));
        if (samples != nullptr)
            std::memcpy(samples, voice.data(), sizeof(float) * voice.size());
        return samples;
    }
}
