/*
 * Keeps one source signal, built on first use and shared by reference, and steps block offsets
 * round it.
 */
#include "BenchmarkSignal.h"

#include "support/VoiceLikeSignal.h"

namespace tundra::bench
{

const std::vector<std::vector<float>>& sourceSignal()
{
    static const std::vector<std::vector<float>> signal{
        support::voiceLikeSignal((int) sampleRate * 4, sampleRate, 1),
        support::voiceLikeSignal((int) sampleRate * 4, sampleRate, 2)};
    return signal;
}

size_t nextOffset(size_t offset)
{
    // At 192000 samples the modulus is 191488, exactly 374 blocks, so offsets return to 0 and no
    // block overruns.
    return (offset + blockSize) % (sourceSignal()[0].size() - blockSize);
}

} // namespace tundra::bench
