/*
 * Hands out audio block by block from a file, from memory or at a new sample rate. A
 * ResampledSource owns another source and pulls from it as needed. Reading moves a position
 * forward and nothing here moves it back, so a source can be read through only once.
 */
#include "tundravox/audio/FrameSource.h"

#include <algorithm>

namespace tundra::cli
{

int FileSource::read(float* const* destination, int maximum)
{
    const auto got = reader->read(destination, maximum);
    // The reader stops at the frames it expects; an earlier end means the data is cut short.
    if (got <= 0 && position < frames())
    {
        // Noted in both cases, so that endedEarly can tell a cut file from a complete one even
        // when the read simply ends.
        cut = true;
        return allowCut ? 0 : -1;
    }
    position += got;
    return got;
}

int BufferSource::read(float* const* destination, int maximum)
{
    // A negative maximum becomes 0 first; cast to size_t as it is, it would be huge.
    const auto count = (int) std::min((size_t) std::max(0, maximum), audio.size() - position);
    for (int c = 0; c < numChannels; ++c)
        juce::FloatVectorOperations::copy(destination[c], audio.data() + position, count);
    position += (size_t) count;
    return count;
}

// ratio is input frames per output frame. From 96000 to 48000 Hz it is 2: 1000 frames become 500,
// and a full block of 8192 asks for 16388 input frames, which fit the 16448 in pending.
ResampledSource::ResampledSource(std::unique_ptr<FrameSource> input, double newRate)
    : source(std::move(input)), rate(newRate), ratio(source->sampleRate() / newRate),
      total((juce::int64) std::ceil((double) source->frames() / ratio)),
      interpolators((size_t) source->channels()),
      pending(source->channels(),
              (int) std::ceil(AudioFileReader::blockFrames * juce::jmax(1.0, ratio)) + 64),
      cursors((size_t) source->channels())
{
}

int ResampledSource::read(float* const* destination, int maximum)
{
    const auto wanted =
        (int) std::min<juce::int64>({maximum, AudioFileReader::blockFrames, total - produced});
    if (wanted <= 0)
        return 0;
    // Enough input for the block, and a few frames more for the interpolator's fraction.
    const auto needed = juce::jmin(pending.getNumSamples(), (int) std::ceil(wanted * ratio) + 4);
    while (!sourceEnded && pendingFrames < needed)
    {
        for (int c = 0; c < pending.getNumChannels(); ++c)
            cursors[(size_t) c] = pending.getWritePointer(c, pendingFrames);
        const auto got = source->read(cursors.data(), needed - pendingFrames);
        if (got < 0)
            return -1;
        sourceEnded = got == 0;
        pendingFrames += got;
    }
    // Past the input's end the interpolator is fed silence.
    int used = 0;
    // Every channel gets the same ratio and counts, so the last channel's used holds for all.
    for (int c = 0; c < pending.getNumChannels(); ++c)
        used = interpolators[(size_t) c].process(ratio, pending.getReadPointer(c), destination[c], wanted,
                                                 pendingFrames, 0);
    used = juce::jmin(used, pendingFrames);
    // Moves the unread frames to the front for the next call; memmove, as the two ranges can
    // overlap.
    for (int c = 0; c < pending.getNumChannels(); ++c)
        std::memmove(pending.getWritePointer(c), pending.getReadPointer(c, used),
                     sizeof(float) * (size_t) (pendingFrames - used));
    pendingFrames -= used;
    produced += wanted;
    return wanted;
}

} // namespace tundra::cli
