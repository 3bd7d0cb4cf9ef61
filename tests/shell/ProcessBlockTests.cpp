/*
 * Runs signals through the processor in blocks of chosen sizes and checks what it does around the
 * engine: silence on unused channels, a published input peak, and the handling of empty or
 * unprepared calls. The rigs render in place, so an input needed afterwards has to be copied
 * first. A rig's channel count is that of the bus, while the audio passed to it may have more
 * channels.
 */
#include "harness/BlockRendering.h"

#include <gtest/gtest.h>

#include <limits>

namespace tundra::test
{
namespace
{

// The channels through a processor whose bus has busChannels, at 60 and 60, in blocks of 512 and 31.
Channels rendered(int busChannels, Channels audio)
{
    ProcessorRig rig(busChannels);
    rig.setParameters(60.0f, 60.0f);
    rig.prepare(48000.0);
    rig.render(audio, {512, 31});
    return audio;
}

// Around the engine the processor only silences unused channels and measures the peak: the
// audio is the engine's own.
TEST(ProcessBlock, GivesTheEnginesOutputBitForBit)
{
    const std::vector<Settings> schedule = {{0, 0}, {100, 100}, {37.3f, 81.9f}, {0, 64.2f}, {12.5f, 0}};
    for (const int channels : {1, 2})
    {
        Channels audio;
        for (int ch = 0; ch < channels; ++ch)
            audio.push_back(voiceLikeSignal(30000, 44100.0, 40u + (std::uint32_t) ch));
        // Copied before the processor renders over audio, so that both paths start from the same
        // input.
        auto throughEngine = audio;

        ProcessorRig processor(channels);
        processor.setParameters(20.0f, 70.0f);
        processor.prepare(44100.0);
        processor.render(audio, {512, 1, 333}, schedule);

        // Start values, rate, block sizes and schedule must stay the same as for the processor
        // above, or the comparison fails for reasons outside the processor.
        EngineRig engine(channels);
        engine.setParameters(20.0f, 70.0f);
        engine.prepare(44100.0);
        engine.render(throughEngine, {512, 1, 333}, schedule);

        for (int ch = 0; ch < channels; ++ch)
            EXPECT_TRUE(sameBits(audio[(size_t) ch], throughEngine[(size_t) ch])) << channels << " channels";
    }
}

TEST(ProcessBlock, SilencesBufferChannelsBeyondTheInputs)
{
    const auto voice = voiceLikeSignal(4096, 48000.0, 24);
    const auto monoAlone = rendered(1, {voice});
    // The second channel goes in holding the voice, so zeros afterwards show that it was cleared
    // and not just left alone.
    const auto monoInWideBuffer = rendered(1, {voice, voice});
    EXPECT_TRUE(sameBits(monoInWideBuffer[0], monoAlone[0]));
    EXPECT_EQ(monoInWideBuffer[1], std::vector<float>(voice.size(), 0.0f));

    const auto stereoInWideBuffer = rendered(2, {voice, voice, voice});
    EXPECT_EQ(stereoInWideBuffer[2], std::vector<float>(voice.size(), 0.0f));
}

TEST(ProcessBlock, IgnoresBlocksWithoutSamplesOrChannels)
{
    ProcessorRig rig(2);
    rig.prepare(48000.0);
    // Set after prepare, so the ramp target checked below is still 0 unless a block hands these
    // settings to the engine.
    rig.setParameters(100.0f, 100.0f);
    rig.processor.inputPeakDb = -50.0f;
    juce::MidiBuffer midi;

    juce::AudioBuffer<float> noSamples(2, 0);
    rig.processor.processBlock(noSamples, midi);
    juce::AudioBuffer<float> noChannels(0, 256);
    rig.processor.processBlock(noChannels, midi);

    EXPECT_EQ(rig.processor.inputPeakDb.load(), -50.0f);
    EXPECT_EQ(rig.engine().getChaziRamp().getTargetValue(), 0.0f);
    EXPECT_EQ(rig.engine().getState().wobbleWrite, 0);
}

TEST(ProcessBlock, RaisesThePublishedPeakButNeverLowersIt)
{
    ProcessorRig rig(2);
    rig.prepare(48000.0);
    const auto block = [&](float peak, float elsewhere)
    {
        Channels audio = {std::vector<float>(64, elsewhere), std::vector<float>(64, elsewhere)};
        // The peak is negative and on the second channel, so a measure of signed values or of the
        // first channel alone would miss it.
        audio[1][10] = -peak;
        rig.render(audio, {64});
        return rig.processor.inputPeakDb.load();
    };

    rig.processor.inputPeakDb = -20.0f;
    EXPECT_NEAR(block(0.5f, 0.0f), -6.0206f, 1e-3);
    // 0.01 is -40 dB, below the -6.02 dB already held, so the value stays.
    EXPECT_NEAR(block(0.01f, 0.0f), -6.0206f, 1e-3);
    EXPECT_EQ(block(1.0f, 0.5f), 0.0f);
    // Puts the value back to its floor by hand, since blocks only raise it; the 0 dB from above
    // would otherwise hide the levels checked below.
    rig.processor.inputPeakDb.exchange(-120.0f);
    EXPECT_EQ(block(0.0f, 0.0f), -120.0f);
    // The non-finite sample is skipped and the 0.25 around it counts: 20 log10(0.25) = -12.04 dB.
    EXPECT_NEAR(block(std::numeric_limits<float>::infinity(), 0.25f), -12.0412f, 1e-3);
    EXPECT_NEAR(block(std::numeric_limits<float>::quiet_NaN(), 0.25f), -12.0412f, 1e-3);
}

// Without prepare the input channel must come back bit for bit, the channel beyond the mono bus is
// still silenced, and the peak stays at its floor of -120 although the voice is not silent.
TEST(ProcessBlock, BeforeAnyPreparationPassesAudioUntouchedAndLeavesTheLinesEmpty)
{
    ProcessorRig rig(1);
    rig.setParameters(100.0f, 100.0f);
    const auto voice = voiceLikeSignal(1024, 48000.0, 27);
    Channels audio = {voice, voice};
    rig.render(audio, {256});
    EXPECT_TRUE(sameBits(audio[0], voice));
    EXPECT_EQ(audio[1], std::vector<float>(voice.size(), 0.0f));
    EXPECT_TRUE(rig.engine().getState().wobbleLine[0].empty());
    EXPECT_TRUE(rig.engine().getState().echoLine[1].empty());
    EXPECT_EQ(rig.processor.inputPeakDb.load(), -120.0f);
}

} // namespace
} // namespace tundra::test
