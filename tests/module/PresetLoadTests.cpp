/*
 * Renders one test signal with each factory preset in three ways and demands identical bits: by
 * the command-line program at the preset's values, through JUCE's hosting with the preset file,
 * and through the plain host with the same file. The two host helpers return an empty buffer when
 * a step fails, which sameBits then tells apart from the program's render by its size.
 */
#include "hosting/plain/MemoryStream.h"
#include "module/FactoryPresetFiles.h"
#include "module/PlainHosted.h"
#include "module/ProgramRun.h"
#include "module/ScratchFolder.h"
#include "module/WavFiles.h"
#include "presets/VstPresetFile.h"
#include "support/BlockStream.h"
#include "support/VoiceLikeSignal.h"

#include <juce_audio_formats/juce_audio_formats.h>

namespace
{
using namespace Steinberg;
using tundra::presets::factoryPresets;
using tundra::test::bytesOf;
using tundra::test::factoryFile;
using tundra::test::path;
using tundra::test::readWav;
using tundra::test::writeWav;

// 48 x 512 = 24576 samples, about half a second at 48 kHz. It must stay a whole number of blocks,
// because the plain host's loop copies a full block on each pass.
constexpr int blockSize = 512, length = 48 * blockSize;

juce::AudioBuffer<float> voice()
{
    juce::AudioBuffer<float> audio(2, length);
    for (int c = 0; c < 2; ++c)
    {
        // Seeds 11 and 12 give each channel a signal of its own, so that swapped channels would
        // not go unnoticed.
        const auto samples = tundra::support::voiceLikeSignal(length, 48000.0, 11u + (unsigned) c);
        audio.copyFrom(c, 0, samples.data(), length);
    }
    return audio;
}

bool sameBits(const juce::AudioBuffer<float>& a, const juce::AudioBuffer<float>& b)
{
    // Sizes come first: memcmp below reads as many samples from `b` as `a` has.
    if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
        return false;
    for (int c = 0; c < a.getNumChannels(); ++c)
        if (std::memcmp(a.getReadPointer(c), b.getReadPointer(c),
                        sizeof(float) * (size_t) a.getNumSamples()) != 0)
            return false;
    return true;
}

// JUCE's way for a host to load a .vstpreset (what VST3PluginFormat::setStateFromVSTPresetFile did
// before it was deprecated): the SDK's preset reader, handing the chunks to component and controller.
bool loadPresetThroughJuce(juce::AudioPluginInstance& plugin, const juce::MemoryBlock& file)
{
    struct Loader : juce::ExtensionsVisitor
    {
        explicit Loader(const juce::MemoryBlock& bytes) : file(bytes) {}
        void visitVST3Client(const VST3Client& client) override { loaded = client.setPreset(file); }
        // Only a reference, which is enough because the visitor is used and dropped within this
        // call.
        const juce::MemoryBlock& file;
        // Stays false if the instance never presents itself as a VST3 client, so that counts as a
        // failed load.
        bool loaded = false;
    } loader(file);
    plugin.getExtensions(loader);
    return loader.loaded;
}

juce::AudioBuffer<float> renderedThroughJuce(const juce::MemoryBlock& file,
                                             const juce::AudioBuffer<float>& input)
{
    auto plugin = tundra::test::loadBuiltModule(48000.0, blockSize);
    if (plugin == nullptr || !loadPresetThroughJuce(*plugin, file))
        return {};
    // Prepared only after the preset is in, so that the render starts at the preset's values.
    tundra::host::prepareAtParameterValues(*plugin, 48000.0, blockSize);
    auto audio = input;
    tundra::support::streamThrough(*plugin, audio, blockSize);
    return audio;
}

using PresetLoading = tundra::test::PlainHosted;

// A host of the bare interfaces loads a preset as the SDK's preset reader does: the 'Comp' chunk
// to the component's setState and the controller's setComponentState, then starts the plug-in.
juce::AudioBuffer<float> renderedThroughPlainHost(tundra::host::plain::PlainPlugin& plugin,
                                                  const juce::MemoryBlock& file,
                                                  const juce::AudioBuffer<float>& input)
{
    juce::String error;
    const auto chunks = tundra::presets::readPresetFile(file.getData(), file.getSize(), error);
    if (!chunks)
        return {};
    const auto* begin = static_cast<const std::uint8_t*>(chunks->component.getData());
    const std::vector<std::uint8_t> component(begin, begin + chunks->component.getSize());
    // The controller reads from a stream of its own; plugin.setState takes the bytes themselves.
    tundra::host::Owned<tundra::host::plain::MemoryStream> stream(
        new tundra::host::plain::MemoryStream(component));
    // The order matters and || keeps it: component state, controller state, then start, ending at
    // the first call that fails.
    if (plugin.setState(component) != kResultOk ||
        plugin.controller().setComponentState(stream.get()) != kResultOk || plugin.start() != kResultOk)
        return {};
    juce::AudioBuffer<float> output(2, length);
    tundra::host::plain::AudioBlock block(blockSize);
    for (int start = 0; start < length; start += blockSize)
    {
        for (int c = 0; c < 2; ++c)
            std::memcpy(block.input(0, c), input.getReadPointer(c, start), sizeof(float) * blockSize);
        if (plugin.processor().process(block.data) != kResultOk)
            return {};
        // The block is reused, so its output has to be copied out before the next pass writes over
        // it.
        for (int c = 0; c < 2; ++c)
            output.copyFrom(c, start, block.output(0, c), blockSize);
    }
    return output;
}

// Each factory preset, loaded through JUCE's hosting and through our plain host, renders what
// `tundravox render --chazi X --shangtou Y` renders at its values, bit for bit.
TEST_F(PresetLoading, EachFactoryPresetRendersAsTheProgramAtItsValues)
{
    tundra::test::ScratchFolder folder("tundravox-preset-loading");
    const auto input = voice();
    // The program reads the signal from this file while the hosts get the buffer itself, so equal
    // bits also need the WAV files to keep each float exactly.
    writeWav(folder["voice.wav"], input);
    for (const auto& preset : factoryPresets())
    {
        const auto file = bytesOf(factoryFile(preset));
        const auto run =
            tundra::test::runProgram({"render", path(folder["voice.wav"]), path(folder["program.wav"]),
                                      "--no-tail", "--chazi", juce::String(preset.chazi).toStdString(),
                                      "--shangtou", juce::String(preset.shangtou).toStdString()});
        // program.wav is reused for each preset. Going on after a failed run could compare the
        // render of the preset before.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto program = readWav(folder["program.wav"]);
        ASSERT_EQ(program.getNumSamples(), length);
        EXPECT_TRUE(sameBits(renderedThroughJuce(file, input), program))
            << preset.fileName() << " through JUCE";

        juce::String error;
        // A new plug-in for each preset, made from the fixture's module, so no echo or value of an
        // earlier one reaches this render.
        auto plain = tundra::host::plain::PlainPlugin::create(*module, error);
        ASSERT_NE(plain, nullptr) << error;
        EXPECT_TRUE(sameBits(renderedThroughPlainHost(*plain, file, input), program))
            << preset.fileName() << " through the plain host";
    }
}

} // namespace
