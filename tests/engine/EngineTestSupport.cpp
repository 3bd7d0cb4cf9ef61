#include "EngineTestSupport.h"

#include <gtest/gtest.h>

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

namespace
{
SampleChunk oneSampleChunk(float chazi, float shangtou, const float dry[2], const float wet[2])
{
    SampleChunk chunk;
    chunk.count = 1;
    chunk.chazi[0] = chazi;
    chunk.shangtou[0] = shangtou;
    for (int ch = 0; ch < 2; ++ch)
    {
        chunk.dry[ch][0] = dry[ch];
        chunk.wet[ch][0] = wet[ch];
    }
    return chunk;
}

void takeWet(const SampleChunk& chunk, float wet[2])
{
    for (int ch = 0; ch < 2; ++ch)
        wet[ch] = chunk.wet[ch][0];
}

bool sameFilters(const SvfState (&x)[2], const SvfState (&y)[2])
{
    return std::memcmp(x, y, sizeof x) == 0;
}

bool sameFloats(const float (&x)[2], const float (&y)[2])
{
    return std::memcmp(x, y, sizeof x) == 0;
}
} // namespace

void stepCharacter(CharacterChain& chain, EngineState& state, float amount, const float dry[2], float wet[2])
{
    auto chunk = oneSampleChunk(amount, 0.0f, dry, wet);
    chain.process(state, chunk);
    takeWet(chunk, wet);
}

void stepWobbleEcho(WobbleEchoChain& chain, EngineState& state, float amount, float wet[2])
{
    auto chunk = oneSampleChunk(0.0f, amount, wet, wet);
    chain.process(state, chunk);
    takeWet(chunk, wet);
}

void expectSameCharacterState(const EngineState& x, const EngineState& y)
{
    EXPECT_TRUE(sameFilters(x.lowShelf, y.lowShelf));
    EXPECT_TRUE(sameFilters(x.bell1k, y.bell1k));
    EXPECT_TRUE(sameFilters(x.bell2k9, y.bell2k9));
    EXPECT_TRUE(sameFilters(x.highShelf, y.highShelf));
    EXPECT_TRUE(sameFloats(x.dcLastIn, y.dcLastIn));
    EXPECT_TRUE(sameFloats(x.dcLastOut, y.dcLastOut));
    EXPECT_EQ(x.inputPower, y.inputPower);
    EXPECT_EQ(x.outputPower, y.outputPower);
    EXPECT_EQ(x.makeupGain, y.makeupGain);
}

void expectSameModulation(const EngineState& x, const EngineState& y)
{
    EXPECT_EQ(x.envelope, y.envelope);
    EXPECT_EQ(x.lfoPhase, y.lfoPhase);
    EXPECT_EQ(x.wanderValue, y.wanderValue);
    EXPECT_EQ(x.wanderTarget, y.wanderTarget);
    EXPECT_EQ(x.wanderCountdown, y.wanderCountdown);
    EXPECT_EQ(x.randomState, y.randomState);
}

void expectSameState(const EngineState& x, const EngineState& y)
{
    expectSameCharacterState(x, y);
    expectSameModulation(x, y);
    EXPECT_TRUE(sameFilters(x.echoBand, y.echoBand));
    EXPECT_TRUE(sameFilters(x.echoLow, y.echoLow));
    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_TRUE(sameBits(x.wobbleLine[ch], y.wobbleLine[ch])) << "wobble line " << ch;
        EXPECT_TRUE(sameBits(x.echoLine[ch], y.echoLine[ch])) << "echo line " << ch;
    }
    EXPECT_TRUE(sameFloats(x.echoDelay, y.echoDelay));
    EXPECT_EQ(x.wobbleWrite, y.wobbleWrite);
    EXPECT_EQ(x.echoWrite, y.echoWrite);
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
    juce::AudioBuffer<float> buffer(channels.data(), (int) channels.size(), numSamples);
    processor.processBlock(buffer, midi);
}

} // namespace tundra::test
