#pragma once

#include "tundravox/audio/AudioFileReader.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace tundra::cli
{

// Audio handed out block by block: from a file, from memory, or resampled from another source.
class FrameSource
{
public:
    virtual ~FrameSource() = default;
    virtual int channels() const = 0;
    virtual double sampleRate() const = 0;
    // How many frames it gives in all.
    virtual juce::int64 frames() const = 0;
    // Up to maximum frames into one array per channel: the count, 0 at the end, -1 on failure.
    virtual int read(float* const* destination, int maximum) = 0;
};

// A file's frames. Data that ends before the frames the file promises is a failure, or, when
// allowed, the end of the file.
class FileSource final : public FrameSource
{
public:
    FileSource(std::unique_ptr<AudioFileReader> opened, bool endWhereCut)
        : reader(std::move(opened)), allowCut(endWhereCut)
    {
    }
    int channels() const override { return reader->facts().channels; }
    double sampleRate() const override { return reader->facts().sampleRate; }
    juce::int64 frames() const override { return reader->facts().frames; }
    int read(float* const* destination, int maximum) override;

    // Frames read so far, and whether the data ended before the frames promised.
    juce::int64 framesRead() const { return position; }
    bool endedEarly() const { return cut; }

private:
    std::unique_ptr<AudioFileReader> reader;
    bool allowCut;
    juce::int64 position = 0;
    bool cut = false;
};

// One channel held in memory (the demo phrase), given the same on every channel.
class BufferSource final : public FrameSource
{
public:
    BufferSource(std::vector<float> samples, int channelCount, double samplesRate)
        : audio(std::move(samples)), numChannels(channelCount), rate(samplesRate)
    {
    }
    int channels() const override { return numChannels; }
    double sampleRate() const override { return rate; }
    juce::int64 frames() const override { return (juce::int64) audio.size(); }
    int read(float* const* destination, int maximum) override;

private:
    std::vector<float> audio;
    int numChannels;
    double rate;
    size_t position = 0;
};

// Another source at a new rate, through windowed-sinc interpolation, holding only a block.
class ResampledSource final : public FrameSource
{
public:
    ResampledSource(std::unique_ptr<FrameSource> input, double newRate);
    int channels() const override { return source->channels(); }
    double sampleRate() const override { return rate; }
    juce::int64 frames() const override { return total; }
    int read(float* const* destination, int maximum) override;

private:
    std::unique_ptr<FrameSource> source;
    double rate, ratio;
    juce::int64 total, produced = 0;
    std::vector<juce::WindowedSincInterpolator> interpolators;
    juce::AudioBuffer<float> pending;
    std::vector<float*> cursors;
    int pendingFrames = 0;
    bool sourceEnded = false;
};

} // namespace tundra::cli
