#include "engine/VoiceEngine.h"
#include "tundravox/audio/DemoVoice.h"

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
        const auto voice = tundra::cli::makeDemoVoice(sampleRate, 1, seconds);
        *length = voice.getNumSamples();
        auto* samples = static_cast<float*>(std::malloc(sizeof(float) * (size_t) std::max(1, *length)));
        if (samples != nullptr)
            std::memcpy(samples, voice.getReadPointer(0), sizeof(float) * (size_t) *length);
        return samples;
    }
}
