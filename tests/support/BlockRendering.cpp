/*
 * Makes a repeatable test signal and feeds it through either rig in blocks of varying size. The
 * shared render loop picks the settings for a block, hands them to the rig, then passes pointers
 * into the channel data, so the output replaces the input. A rig must be prepared before it
 * renders. The engine rig keeps its settings and passes them with each call, while the processor
 * rig stores them in the processor's raw parameter values.
 */
#include "support/BlockRendering.h"

#include <cmath>
#include <random>

namespace tundra::test
{

std::vector<float> voiceLikeSignal(int numSamples, double sampleRate, std::uint32_t seed)
{
    std::mt19937 random(seed);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    std::vector<float> signal((size_t) numSamples);
    double phase = 0.0;
    for (int i = 0; i < numSamples; ++i)
    {
        const double t = i / sampleRate;
        // The pitch swings between 140 and 220 Hz.
        const double pitch = 180.0 + 40.0 * std::sin(2.0 * M_PI * 0.7 * t);
        // Phase is summed in cycles, so the tone stays continuous while the pitch moves.
        phase += pitch / sampleRate;
        const double syllable = std::max(0.0, std::sin(2.0 * M_PI * 3.1 * t));
        double tone = 0.0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            tone += std::sin(2.0 * M_PI * harmonic * phase) / harmonic;
        // True for the last 0.4 s of every 2 s.
        const bool silent = std::fmod(t, 2.0) > 1.6;
        // The noise belongs to the second branch only: silent samples are exact zeros and draw
        // nothing from the generator.
        signal[(size_t) i] =
            silent ? 0.0f : (float) (1.1 * syllable * syllable * tone) + 0.01f * noise(random);
    }
    return signal;
}

void BlockRenderer::setParameters(float chazi, float shangtou)
{
    setRawValues({chazi, shangtou});
}

void BlockRenderer::render(Channels& channels, const std::vector<int>& blockSizes,
                           const std::vector<Settings>& schedule)
{
    const int total = (int) channels.front().size();
    size_t block = 0;
    for (int start = 0; start < total; ++block)
    {
        // Sizes repeat in turn and the last block is cut to fit: sizes 64 and 100 over 200 samples
        // give 64, 100 and 36. The list must not be empty.
        const int size = std::min(blockSizes[block % blockSizes.size()], total - start);
        if (!schedule.empty())
            setRawValues(schedule[block % schedule.size()]);
        std::vector<float*> pointers;
        for (auto& channel : channels)
            pointers.push_back(channel.data() + start);
        processBlock(pointers, size);
        start += size;
    }
}

void EngineRig::processBlock(std::vector<float*>& channels, int numSamples)
{
    engine.process(channels[0], numChannels > 1 ? channels[1] : nullptr, numChannels, numSamples,
                   settings.chazi, settings.shangtou);
}

ProcessorRig::ProcessorRig(int channels)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(set);
    layout.outputBuses.add(set);
    processor.setBusesLayout(layout);
}

void ProcessorRig::setRawValues(Settings settings)
{
    processor.chaziValue->store(settings.chazi);
    processor.shangtouValue->store(settings.shangtou);
}

void ProcessorRig::prepare(double sampleRate)
{
    processor.setRateAndBufferSizeDetails(sampleRate, 512);
    processor.prepareToPlay(sampleRate, 512);
}

void ProcessorRig::processBlock(std::vector<float*>& channels, int numSamples)
{
    juce::MidiBuffer midi;
    // The buffer refers to the caller's samples without copying them.
    juce::AudioBuffer<float> buffer(channels.data(), (int) channels.size(), numSamples);
    processor.processBlock(buffer, midi);
}

} // namespace tundra::test
