/*
 * Renders one audio file, or a built-in demo phrase, through the hosted plug-in into a new file.
 * openInput turns the task into a stream of frames, with a resampler on top when another rate is
 * asked for, and Renderer::render pulls blocks from it, processes them in place and writes them
 * out. Once the input runs dry, silence is fed in for the length of the tail. The content goes to
 * a partial file that is committed at the very end, so every earlier return leaves the target
 * untouched.
 */
#include "tundravox/render/Render.h"

#include "hosting/PluginHost.h"
#include "support/DemoVoice.h"
#include "tundravox/audio/AudioFileWriter.h"
#include "tundravox/audio/FrameSource.h"
#include "tundravox/audio/SampleRateRange.h"
#include "tundravox/files/OutputFile.h"
#include "tundravox/terminal/Interruption.h"

namespace tundra::cli
{

namespace
{
// Used where the request or its input cannot be accepted, even when that shows only midway through
// reading; failed covers the plug-in and the writing.
RenderOutcome refused(const juce::String& why)
{
    return {2, why, {}};
}

RenderOutcome failed(const juce::String& why)
{
    return {1, why, {}};
}

struct OpenedInput
{
    std::unique_ptr<FrameSource> source;
    // Not owned: it points into the chain held by source, and is null for the demo.
    const FileSource* file = nullptr; // the file under any resampling, for what it tells of cuts
    juce::String warning;
};

// Counts come from the file itself, below any resampling, so they are in the file's own frames and
// not in those of the output.
juce::String endedEarly(const juce::File& input, const FileSource& file)
{
    return input.getFullPathName() + " ends after " + juce::String(file.framesRead()) + " of the " +
           juce::String(file.frames()) + " frames it promises (cut short or damaged)";
}

// On an empty result, outcome already holds the refusal, and the caller returns it as it is.
std::optional<OpenedInput> openInput(const RenderTask& task, const RenderSettings& settings,
                                     RenderOutcome& outcome)
{
    if (task.demo)
    {
        const auto rate = settings.rate > 0.0 ? settings.rate : 48000.0;
        return OpenedInput{
            std::make_unique<BufferSource>(support::demoVoice(rate, 6.0), 2, rate), nullptr, {}};
    }
    if (const auto problem = inputProblem(task.input); problem.isNotEmpty())
    {
        outcome = refused(problem);
        return std::nullopt;
    }
    juce::String error;
    auto reader = openAudioFile(task.input, error);
    if (reader == nullptr)
    {
        outcome = refused(error);
        return std::nullopt;
    }
    const auto facts = reader->facts();
    const auto name = task.input.getFullPathName();
    if (facts.channels < 1 || facts.channels > 2)
    {
        outcome = refused(name + " has an unsupported channel count " + juce::String(facts.channels) +
                          " (the plug-in takes mono or stereo)");
        return std::nullopt;
    }
    if (facts.sampleRate < lowestRate || facts.sampleRate > highestRate)
    {
        outcome = refused(name + " has a sample rate of " + juce::String(facts.sampleRate) +
                          " Hz; the plug-in takes " + juce::String(lowestRate) + " to " +
                          juce::String(highestRate) + " Hz (--rate converts)");
        return std::nullopt;
    }
    OpenedInput opened;
    // This catches a cut that shows on opening, such as 800 frames held where the header promises
    // 1000. A cut that shows only while decoding is caught in the read loop of render.
    if (facts.frames < facts.promisedFrames)
    {
        const auto cut = name + " is cut short: it holds " + juce::String(facts.frames) + " frames of the " +
                         juce::String(facts.promisedFrames) + " its header promises";
        if (!settings.allowTruncated)
        {
            outcome = refused(cut + " (--allow-truncated renders what is there)");
            return std::nullopt;
        }
        opened.warning = cut + "; rendered what is there";
    }
    auto file = std::make_unique<FileSource>(std::move(reader), settings.allowTruncated);
    // The pointer is taken before the source is moved, since the resampler may then hide the file
    // behind it.
    opened.file = file.get();
    opened.source = std::move(file);
    if (settings.rate > 0.0 && !juce::exactlyEqual(settings.rate, facts.sampleRate))
        opened.source = std::make_unique<ResampledSource>(std::move(opened.source), settings.rate);
    return opened;
}
} // namespace

RenderOutcome Renderer::render(const RenderTask& task, const RenderSettings& settings,
                               RenderProgress& progress)
{
    RenderOutcome outcome;
    auto input = openInput(task, settings, outcome);
    if (!input)
        return outcome;
    auto& source = *input->source;
    juce::String error;
    // Naming the input here makes OutputFile refuse to write over the file being read. The demo
    // reads no file, so it has nothing to protect.
    auto output = OutputFile::create(task.output,
                                     task.demo ? std::vector<juce::File>{} : std::vector{task.input}, error);
    const auto format = output != nullptr ? outputFormatFor(task.output, settings.bits, error) : std::nullopt;
    // An empty format stands for both failures, a refused path and an unsuitable format, and error
    // says which.
    if (!format)
        return refused(error);

    auto* chazi = host::findParameter(plugin, "Chazi");
    auto* shangtou = host::findParameter(plugin, "Shangtou");
    if (chazi == nullptr || shangtou == nullptr || !host::useChannels(plugin, source.channels()))
        return failed("the plug-in is not Quorvane Tundravox or refuses " + juce::String(source.channels()) +
                      " channels");

    const auto rate = source.sampleRate();
    const auto inputFrames = source.frames();
    const auto tailSeconds = settings.tailSeconds.value_or(plugin.getTailLengthSeconds());
    // The tail is counted in output frames: 2.5 seconds at 48000 Hz gives 120000. A negative
    // length counts as none.
    const auto tailFrames = (juce::int64) std::llround(juce::jmax(0.0, tailSeconds) * rate);
    progress.done = 0;
    progress.expected = inputFrames + tailFrames;

    auto writer = createAudioFile(output->partial(), *format, source.channels(), rate, error);
    if (writer == nullptr)
        return failed(error);

    // The starting values are set before the plug-in is prepared, so that the first block does not
    // begin with a change from older values.
    host::setParameterValue(*chazi, settings.chaziFrom);
    host::setParameterValue(*shangtou, settings.shangtouFrom);
    onMessageThread([&] { host::prepareAtParameterValues(plugin, rate, settings.blockSize); });
    const auto automated = !juce::exactlyEqual(settings.chaziFrom, settings.chaziTo) ||
                           !juce::exactlyEqual(settings.shangtouFrom, settings.shangtouTo);

    juce::AudioBuffer<float> block(source.channels(), settings.blockSize);
    juce::MidiBuffer midi;
    // An inputEnd of -1 means the end has not been reached. It is taken from what was really read
    // and not from source.frames(), so the tail starts right after the last real frame.
    juce::int64 position = 0, inputEnd = -1;
    while (inputEnd < 0 || position < inputEnd + tailFrames)
    {
        if (stopRequested())
            return {
                stoppedExitCode(), "stopped; " + task.output.getFullPathName() + " is left as it was", {}};

        // Input first, then the tail's silence.
        int length = 0;
        // The block still holds the previous output, since processing is in place. Clearing it
        // supplies the silence for the tail and for whatever the input leaves unfilled.
        block.clear();
        if (inputEnd < 0)
        {
            // A read may return fewer frames than asked, so reading goes on until the block is
            // full or the source gives 0. Otherwise a short read would be taken for a short block.
            while (length < settings.blockSize)
            {
                auto* const* channels = block.getArrayOfWritePointers();
                // Two cursors are enough because openInput accepts only mono and stereo; the
                // second stays null for mono.
                float* cursors[2] = {channels[0], source.channels() > 1 ? channels[1] : nullptr};
                for (auto& cursor : cursors)
                    if (cursor != nullptr)
                        cursor += length;
                const auto got = source.read(cursors, settings.blockSize - length);
                if (got < 0)
                    return refused(input->file != nullptr && input->file->endedEarly()
                                       ? endedEarly(task.input, *input->file) +
                                             " (--allow-truncated renders what is there)"
                                       : "cannot read " + task.input.getFullPathName() + " after " +
                                             juce::String(position + length) + " frames");
                if (got == 0)
                {
                    inputEnd = position + length;
                    break;
                }
                length += got;
            }
        }
        // The block in which the input ends is filled up with tail. With blocks of 512, 1000 input
        // frames and a tail of 600, the second block holds 488 frames of input and 24 of silence,
        // and the last block has the remaining 64.
        if (inputEnd >= 0)
            length = (int) juce::jmin<juce::int64>(settings.blockSize, inputEnd + tailFrames - position);
        // This happens when the input ends exactly on a block boundary and there is no tail, for
        // example 1024 frames in blocks of 512: the third pass reads nothing.
        if (length == 0)
            break;

        if (automated)
        {
            // Values change once per block, from its first frame. With 1025 input frames and a
            // block size of 512, the blocks start at t = 0, 0.5 and 1, so a sweep from 0 to 100
            // gives 0, 50 and 100. The cap at 1 holds the final values through the tail, and the
            // lower bound of 1 avoids dividing by zero for a one-frame input.
            const auto t = (float) juce::jmin(1.0, (double) position /
                                                       (double) juce::jmax<juce::int64>(1, inputFrames - 1));
            host::setParameterValue(*chazi, juce::jmap(t, settings.chaziFrom, settings.chaziTo));
            host::setParameterValue(*shangtou, juce::jmap(t, settings.shangtouFrom, settings.shangtouTo));
        }
        // The view shares the block's memory and only shortens it, so a short last block neither
        // processes nor writes extra frames.
        juce::AudioBuffer<float> view(block.getArrayOfWritePointers(), block.getNumChannels(), 0, length);
        plugin.processBlock(view, midi);
        if (!writer->write(view.getArrayOfReadPointers(), length))
            return failed("cannot write " + output->target().getFullPathName() + " (is the disk full?)");
        position += length;
        progress.done = position;
    }
    onMessageThread([&] { plugin.releaseResources(); });

    // The writer must finish before the commit, and if it fails the commit is skipped. Its failure
    // may leave error empty, hence the general message.
    if (!writer->finish() || !output->commit(error))
        return failed(error.isNotEmpty() ? error : "cannot write " + output->target().getFullPathName());
    const auto written = inputEnd + tailFrames;
    outcome.message = "wrote " + task.output.getFullPathName() + " (" + juce::String(source.channels()) +
                      " channels, " + juce::String(rate) + " Hz, " + juce::String(written) +
                      " samples: " + juce::String(inputEnd) + " of input and " + juce::String(tailFrames) +
                      " of tail)";
    // A cut found while reading takes precedence over the warning from opening, as it tells how
    // far the reading really got.
    outcome.warning = input->file != nullptr && input->file->endedEarly()
                          ? endedEarly(task.input, *input->file) + "; rendered what is there"
                          : input->warning;
    return outcome;
}

} // namespace tundra::cli
