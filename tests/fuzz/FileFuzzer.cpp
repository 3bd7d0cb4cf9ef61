// libFuzzer target: arbitrary bytes as the audio file a user hands to `tundravox render`,
// rendered by the host program's own renderer through the built module at settings 0 and 0.
// The render either refuses the file with a message and leaves nothing behind, or writes an
// output holding the file's audio bit for bit followed by the tail's silence.
#include "hosting/PluginHost.h"
#include "tundravox/audio/AudioFileReader.h"
#include "tundravox/render/Render.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <unistd.h>
#include <vector>

namespace
{
[[noreturn]] void fail(const char* what, const juce::String& detail)
{
    std::fprintf(stderr, "file fuzzer: %s (%s)\n", what, detail.toRawUTF8());
    std::abort();
}

bool sameBits(float a, float b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Live;
Live& live();

// One loaded module and one folder for the whole run, as a batch keeps its plug-in.
struct Live
{
    Live()
    {
        juce::MessageManager::getInstance();
        juce::String error;
        plugin = tundra::host::loadPlugin(juce::File(TUNDRA_BUILT_VST3_BUNDLE), 48000.0, 512, error);
        if (plugin == nullptr)
            fail("the built module does not load", error);
        // In the working folder (the run's folder in the build), one per process: a worker that
        // is stopped or crashes leaves its folder there rather than in the system's.
        folder =
            juce::File::getCurrentWorkingDirectory().getChildFile("scratch-" + juce::String((int) getpid()));
        if (!folder.createDirectory())
            fail("no folder to work in", folder.getFullPathName());
        std::atexit([] { live().folder.deleteRecursively(); });
    }

    std::unique_ptr<juce::AudioPluginInstance> plugin;
    juce::File folder;
};

Live& live()
{
    // Kept for the whole process: libFuzzer leaves through exit().
    static auto* instance = new Live();
    return *instance;
}

// The rendered file must hold the input's frames bit for bit (non-finite ones as silence), then
// silence to its end. Both are read block by block, so a long file needs no more memory.
void expectInputThenSilence(const juce::File& file, const juce::File& output, double tailSeconds)
{
    juce::String error;
    auto input = tundra::cli::openAudioFile(file, error);
    auto rendered = tundra::cli::openAudioFile(output, error);
    if (input == nullptr || rendered == nullptr)
        fail("a rendered input or its output cannot be opened again", error);
    const auto tailFrames = (juce::int64) std::llround(tailSeconds * input->facts().sampleRate);
    const auto channels = input->facts().channels;
    if (rendered->facts().channels != channels ||
        rendered->facts().frames != input->facts().frames + tailFrames)
        fail("the output's channels or length differ from the input's and the tail's",
             output.getFullPathName());

    constexpr int block = tundra::cli::AudioFileReader::blockFrames;
    std::vector<float> in(2 * block), out(2 * block);
    float* inChannels[2] = {in.data(), in.data() + block};
    float* outChannels[2] = {out.data(), out.data() + block};
    for (juce::int64 position = 0;;)
    {
        const int got = rendered->read(outChannels, block);
        if (got < 0)
            fail("the output cannot be read to its end", output.getFullPathName());
        if (got == 0)
            break;
        const int fromInput = (int) juce::jlimit<juce::int64>(0, got, input->facts().frames - position);
        for (int read = 0; read < fromInput;)
        {
            float* cursors[2] = {inChannels[0] + read, inChannels[1] + read};
            const int more = input->read(cursors, fromInput - read);
            if (more <= 0)
                fail("a rendered input cannot be read again", "");
            read += more;
        }
        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < got; ++i)
            {
                const float expected =
                    i < fromInput && std::isfinite(inChannels[ch][i]) ? inChannels[ch][i] : 0.0f;
                if (!sameBits(outChannels[ch][i], expected))
                    fail("the output differs from the input", juce::String(position + i));
            }
        position += got;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size)
{
    auto& l = live();
    const auto input = l.folder.getChildFile("in.wav");
    const auto output = l.folder.getChildFile("out.wav");
    // Written even when empty (JUCE's own writers delete a file given no data).
    std::ofstream(input.getFullPathName().toStdString(), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), (std::streamsize) size);
    if (input.getSize() != (juce::int64) size)
        fail("the input cannot be written", input.getFullPathName());

    // A short tail keeps each render quick; the tail itself is the same whatever its length.
    constexpr double tailSeconds = 0.01;
    tundra::cli::RenderSettings settings;
    settings.tailSeconds = tailSeconds;
    tundra::cli::RenderProgress progress;
    tundra::cli::Renderer renderer(*l.plugin, [](const std::function<void()>& call) { call(); });
    const auto outcome = renderer.render({input, output, false}, settings, progress);

    if (outcome.message.isEmpty())
        fail("the render says nothing", juce::String(outcome.exitCode));
    const auto left = l.folder.findChildFiles(juce::File::findFilesAndDirectories, false);
    if (outcome.exitCode == 2)
    {
        if (left.size() != 1)
            fail("a refused file left something behind", outcome.message);
        return 0;
    }
    if (outcome.exitCode != 0)
        fail("the render failed rather than refusing", outcome.message);
    if (left.size() != 2 || !output.existsAsFile())
        fail("a render left other than its output", outcome.message);
    expectInputThenSilence(input, output, tailSeconds);
    output.deleteFile();
    return 0;
}
