#include "engine/VoiceEngine.h"
#include "support/DemoVoice.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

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

    int tundraBlockLength()
    {
        return blockLength;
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
        web->engine.process(web->left, web->right, numChannels, std::clamp(numSamples, 0, blockLength),
                            chaziRaw, shangtouRaw);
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
