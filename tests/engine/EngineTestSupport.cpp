#include "EngineTestSupport.h"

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
        const double pitch = 180.0 + 40.0 * std::sin(2.0 * M_PI * 0.7 * t);
        phase += pitch / sampleRate;
        const double syllable = std::max(0.0, std::sin(2.0 * M_PI * 3.1 * t));
        double tone = 0.0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic)
            tone += std::sin(2.0 * M_PI * harmonic * phase) / harmonic;
        const bool silent = std::fmod(t, 2.0) > 1.6;
        signal[(size_t) i] =
            silent ? 0.0f : (float) (1.1 * syllable * syllable * tone) + 0.01f * noise(random);
    }
    return signal;
}

ProcessorRig::ProcessorRig(int channels)
{
    const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add(set);
    layout.outputBuses.add(set);
    processor.setBusesLayout(layout);
}

void ProcessorRig::setParameters(float chazi, float shangtou)
{
    processor.chaziValue->store(chazi);
    processor.shangtouValue->store(shangtou);
}

void ProcessorRig::prepare(double sampleRate)
{
    processor.setRateAndBufferSizeDetails(sampleRate, 512);
    processor.prepareToPlay(sampleRate, 512);
}

void ProcessorRig::render(std::vector<std::vector<float>>& channels, const std::vector<int>& blockSizes,
                          const std::vector<Settings>& schedule)
{
    const int total = (int) channels.front().size();
    juce::MidiBuffer midi;
    size_t block = 0;
    for (int start = 0; start < total; ++block)
    {
        const int size = std::min(blockSizes[block % blockSizes.size()], total - start);
        if (!schedule.empty())
        {
            const auto& settings = schedule[block % schedule.size()];
            setParameters(settings.chazi, settings.shangtou);
        }
        std::vector<float*> pointers;
        for (auto& channel : channels)
            pointers.push_back(channel.data() + start);
        juce::AudioBuffer<float> buffer(pointers.data(), (int) pointers.size(), size);
        processor.processBlock(buffer, midi);
        start += size;
    }
}

} // namespace tundra::test
