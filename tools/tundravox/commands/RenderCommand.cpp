/*
 * Turns render's command line into settings and a list of input and output pairs, and hands them
 * to renderAll with the bundle to load. The preset is resolved first, since its values are the
 * defaults for the options parsed next. The pairs come from one of three forms: one input and one
 * output, the built-in demo, or a batch into a folder. All these checks come before the search for
 * the plug-in, so a mistake in the command line is reported even where none is installed.
 */
#include "tundravox/audio/AudioFileWriter.h"
#include "tundravox/audio/SampleRateRange.h"
#include "tundravox/commands/Commands.h"
#include "tundravox/commands/PluginSearch.h"
#include "tundravox/commands/PresetChoice.h"
#include "tundravox/files/OutputFile.h"
#include "tundravox/render/RenderJobs.h"

#include <set>
#include <thread>

namespace tundra::cli
{

namespace
{
// BASE: the preset's values, which --chazi and --shangtou override.
std::optional<RenderSettings> parseSettings(const Arguments& arguments, presets::PresetValues base,
                                            juce::String& error)
{
    // These two are settled before the rest because the end values below default to them.
    const auto chazi = arguments.number("chazi", base.chazi, 0.0, 100.0, error);
    const auto shangtou = arguments.number("shangtou", base.shangtou, 0.0, 100.0, error);
    if (!chazi || !shangtou)
        return std::nullopt;
    // Without --chazi-to the end equals the start, so --chazi 20 alone runs from 20 to 20 and
    // nothing moves.
    const auto chaziTo = arguments.number("chazi-to", *chazi, 0.0, 100.0, error);
    const auto shangtouTo = arguments.number("shangtou-to", *shangtou, 0.0, 100.0, error);
    const auto block = arguments.number("block", 512.0, 1.0, 65536.0, error);
    // The 0 stands for "not given" and is carried into the settings as it is.
    const auto rate = arguments.number("rate", 0.0, lowestRate, highestRate, error);
    const auto tail = arguments.number("tail", 0.0, 0.0, 3600.0, error);
    if (!chaziTo || !shangtouTo || !block || !rate || !tail)
        return std::nullopt;
    if (arguments.has("tail") && arguments.has("no-tail"))
    {
        error = "give --tail SECONDS or --no-tail, not both";
        return std::nullopt;
    }
    // Checked before the cast to int further down, which would turn 512.5 into 512 without a word.
    if (!juce::exactlyEqual(*block, std::floor(*block)))
    {
        error = "--block takes a whole number of samples, not " + arguments.text("block");
        return std::nullopt;
    }

    RenderSettings settings;
    settings.chaziFrom = (float) *chazi;
    settings.chaziTo = (float) *chaziTo;
    settings.shangtouFrom = (float) *shangtou;
    settings.shangtouTo = (float) *shangtouTo;
    settings.blockSize = (int) *block;
    settings.rate = *rate;
    // Three cases: --no-tail sets 0, --tail sets its seconds, and with neither tailSeconds keeps
    // its initial state. The parsed number cannot tell the last case from --tail 0, as both give
    // 0, so the presence of the option is asked for.
    if (arguments.has("no-tail"))
        settings.tailSeconds = 0.0;
    else if (arguments.has("tail"))
        settings.tailSeconds = *tail;
    settings.bits = arguments.text("bits");
    settings.allowTruncated = arguments.has("allow-truncated");
    return settings;
}

juce::File fromCommandLine(const juce::String& path)
{
    return juce::File::getCurrentWorkingDirectory().getChildFile(path);
}

// Each input's output in the folder: its name with the suffix, in its own format when this
// build writes it, in WAV otherwise.
std::optional<std::vector<RenderTask>> batchTasks(const Arguments& arguments, juce::String& error)
{
    const auto folder = fromCommandLine(arguments.text("out-dir"));
    // An existing folder is accepted as it is, and a missing one is created here, together with
    // its parents.
    if (folder.existsAsFile() || (!folder.isDirectory() && !folder.createDirectory()))
    {
        error = "--out-dir " + folder.getFullPathName() + " is not a folder that can be made";
        return std::nullopt;
    }
    std::vector<RenderTask> tasks;
    // Full paths of the outputs so far, to catch two inputs that share a name.
    std::set<juce::String> outputs;
    for (const auto& word : arguments.positional())
    {
        const auto input = fromCommandLine(word);
        juce::String unused;
        // Only whether a format is found matters here, so its error text is ignored. An input
        // whose extension cannot be written, such as .ogg, gets .wav.
        const auto extension =
            outputFormatFor(input, {}, unused) ? input.getFileExtension() : juce::String(".wav");
        const auto output =
            folder.getChildFile(input.getFileNameWithoutExtension() + arguments.text("suffix") + extension);
        // a/take.wav and b/take.wav would both become DIR/take.wav, and so would take.wav and
        // take.ogg. The whole batch is refused before any rendering. A suffix parts neither pair,
        // as it is added to every name alike, but it can keep outputs apart from their inputs.
        if (!outputs.insert(output.getFullPathName()).second)
        {
            error = "two inputs would both be written to " + output.getFullPathName() +
                    "; give --suffix or rename one";
            return std::nullopt;
        }
        tasks.push_back({input, output, false});
    }
    return tasks;
}

std::optional<std::vector<RenderTask>> tasksOf(const Arguments& arguments, juce::String& error)
{
    const auto& words = arguments.positional();
    if (arguments.has("out-dir"))
    {
        if (arguments.has("demo") || words.isEmpty())
        {
            error = "--out-dir takes one or more input files: render --out-dir DIR IN...";
            return std::nullopt;
        }
        return batchTasks(arguments, error);
    }
    // Refused rather than ignored, so that nobody believes a suffix was applied to a single
    // output.
    if (arguments.has("suffix") || arguments.has("jobs"))
    {
        error = "--suffix and --jobs go with --out-dir DIR IN...";
        return std::nullopt;
    }
    const auto demo = arguments.has("demo");
    // The demo needs only an output, the plain form an input and an output.
    if (words.size() != (demo ? 1 : 2))
    {
        error =
            demo ? "give --demo OUT, one output file" : "give IN OUT, or --demo OUT, or --out-dir DIR IN...";
        // Quotes the first word too many: with IN OUT EXTRA that is words[2], with --demo OUT
        // EXTRA words[1].
        if (words.size() > (demo ? 1 : 2))
            error << " (not '" << words[demo ? 1 : 2] << "')";
        return std::nullopt;
    }
    // The output is the last word in both forms. A demo has no input, so its file is left empty
    // and the flag tells the renderer which case it is.
    return std::vector<RenderTask>{
        {demo ? juce::File() : fromCommandLine(words[0]), fromCommandLine(words[words.size() - 1]), demo}};
}
} // namespace

int runRender(const Arguments& arguments)
{
    juce::String error;
    // A preset that cannot be used fails before any output is made.
    const auto preset = arguments.has("preset") ? chosenPreset(arguments.text("preset"), error)
                                                : std::optional<presets::PresetValues>({0.0f, 0.0f});
    if (!preset)
        return fail("render", error, 1);
    const auto settings = parseSettings(arguments, *preset, error);
    // Tasks are built only from valid settings, so a bad option does not cause the output folder
    // to be created.
    const auto tasks = settings ? tasksOf(arguments, error) : std::nullopt;
    // hardware_concurrency may return 0 when the number of cores is unknown; at least one job is
    // then used.
    const auto cores = (double) juce::jmax(1u, std::thread::hardware_concurrency());
    const auto jobs = arguments.number("jobs", cores, 1.0, 1024.0, error);
    // Mistakes in the options or file words give 2, while an unusable preset above or a missing
    // plug-in below gives 1.
    if (!settings || !tasks || !jobs)
        return fail("render", error, 2);

    const auto plugin = choosePlugin(arguments, error);
    if (!plugin)
        return fail("render", error, 1);
    return renderAll(*tasks, *settings, plugin->bundle, (int) *jobs);
}

} // namespace tundra::cli
