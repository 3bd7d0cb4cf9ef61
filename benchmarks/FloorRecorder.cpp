// Records the arguments the engine passes to the library's tanh, log10 and sin while it processes
// the benchmark signal at full amounts, block by block as the steady_100_100 case feeds it, for
// the floor to time the same calls alone. This program defines those functions itself, so the
// engine's calls come here; each records its argument and passes it on to the library's own.
//   tundra_floor_recorder OUTPUT
#include "BenchmarkProcessor.h"
#include "BenchmarkSignal.h"
#include "RecordedCalls.h"

#include <juce_events/juce_events.h>

#include <dlfcn.h>

#include <cstdio>

namespace
{
tundra::bench::RecordedCalls recorded;
bool recording = false;

using Function = float (*)(float);

float call(tundra::bench::LibraryFunction f, const char* name, float x)
{
    static Function library[tundra::bench::libraryFunctions] = {};
    if (library[f] == nullptr)
        library[f] = reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
    if (recording)
        recorded.arguments[f].push_back(x);
    return library[f](x);
}
} // namespace

extern "C" float tanhf(float x) noexcept
{
    return call(tundra::bench::tanhCall, "tanhf", x);
}

extern "C" float log10f(float x) noexcept
{
    return call(tundra::bench::log10Call, "log10f", x);
}

extern "C" float sinf(float x) noexcept
{
    return call(tundra::bench::sinCall, "sinf", x);
}

int main(int argc, char** argv)
{
    using namespace tundra::bench;
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    juce::ScopedJuceInitialiser_GUI juce;
    const auto processor = preparedProcessor(100.0f, 100.0f);
    juce::AudioBuffer<float> buffer(2, blockSize);
    juce::MidiBuffer midi;

    // One pass of the offsets' cycle: the floor repeats it as the benchmark repeats the signal.
    size_t offset = 0;
    do
    {
        for (int f = 0; f < libraryFunctions; ++f)
            recorded.starts[f].push_back((std::uint32_t) recorded.arguments[f].size());
        copySourceBlock(buffer, offset);
        recording = true;
        processor->processBlock(buffer, midi);
        recording = false;
        offset = nextOffset(offset);
    } while (offset != 0);
    for (int f = 0; f < libraryFunctions; ++f)
        recorded.starts[f].push_back((std::uint32_t) recorded.arguments[f].size());

    if (!writeRecordedCalls(argv[1], recorded))
    {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
