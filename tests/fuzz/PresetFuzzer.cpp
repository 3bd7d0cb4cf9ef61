// libFuzzer target: arbitrary bytes as the .vstpreset file a user hands to `tundravox render
// --preset`. The reader either refuses them with a reason, or gives chunks that lie inside the
// bytes and values of 0 to 100, and the chunks written again read back as the same.
#include "presets/PresetState.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace
{
// JUCE's MemoryBlock comparison hands memcmp the null pointer of an empty block.
bool same(const juce::MemoryBlock& a, const juce::MemoryBlock& b)
{
    return a.getSize() == b.getSize() &&
           (a.isEmpty() || std::memcmp(a.getData(), b.getData(), a.getSize()) == 0);
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "preset fuzzer: %s\n", what);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    using namespace tundra::presets;
    juce::String error;
    const auto chunks = readPresetFile(data, size, error);
    if (!chunks)
    {
        if (error.isEmpty())
            fail("a refused file without a reason");
        return 0;
    }
    if (chunks->component.getSize() + chunks->controller.getSize() + chunks->info.getSize() > size)
        fail("chunks larger than the file");
    const auto values = valuesInComponentState(chunks->component, error);
    if (values && !(values->chazi >= 0.0f && values->chazi <= 100.0f && values->shangtou >= 0.0f &&
                    values->shangtou <= 100.0f))
        fail("values outside 0 to 100");

    const auto again = writePresetFile(*chunks);
    const auto reread = readPresetFile(again.getData(), again.getSize(), error);
    if (!reread || !same(reread->component, chunks->component) ||
        !same(reread->controller, chunks->controller) || !same(reread->info, chunks->info))
        fail("the chunks written again do not read back as the same");
    return 0;
}
