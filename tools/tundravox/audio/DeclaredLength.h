#pragma once

#include <juce_core/juce_core.h>

#include <optional>

namespace tundra::cli
{

struct DeclaredLength
{
    juce::int64 promisedFrames = 0;       // what the header says the data holds
    juce::int64 presentFrames = 0;        // what the file's length leaves room for
    std::optional<juce::uint32> waveRate; // the rate a WAV format chunk states, as it stands
};

// For WAV, RF64, W64 and uncompressed AIFF: the frames the header promises against those the
// file holds, which tells a file cut short. Empty for other formats and headers it cannot follow.
std::optional<DeclaredLength> declaredLength(juce::InputStream& stream);

} // namespace tundra::cli
