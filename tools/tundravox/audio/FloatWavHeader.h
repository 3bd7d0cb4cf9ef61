#pragma once

#include <juce_core/juce_core.h>

namespace tundra::cli
{

// Float WAV files are read by common tools (sox among them) without a warning only when their
// format chunk carries the extension size field, which the writers leave out. This rewrites the
// chunks before the data in place, the data where it was: a format chunk of 18 bytes, a fact
// chunk, and padding for the rest. False when the header has no room or is not a float WAV.
bool addFormatExtensionSize(const juce::File& wav);

} // namespace tundra::cli
