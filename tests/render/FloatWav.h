#pragma once

#include <string>
#include <vector>

// 32-bit float WAV files written and read exactly, without an audio library: the tests that link
// the plug-in's code hand the host program its input and read back its output this way.
namespace tundra::test
{

using Channels = std::vector<std::vector<float>>;

bool writeFloatWav(const std::string& path, const Channels& channels, int sampleRate);

// The channels of a 32-bit float WAV file, or none when it is not one.
Channels readFloatWav(const std::string& path);

} // namespace tundra::test
