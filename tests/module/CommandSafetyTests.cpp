/*
 * Runs the built program as a separate process on bad command lines, damaged audio files, odd
 * output paths, signals and a vanishing display, and checks the exit code, the messages and what
 * is left on disk. The writers at the top assemble WAV and AIFF files from raw fields, so a header
 * can contradict the data behind it. Tests that only need the outcome use runProgram or
 * runCommand. Tests that must act in the middle start a ProgramRun, poll the scratch folder until
 * the program reaches a known point, send a signal or stop the display, and only then call finish.
 * The tools sox, soxi and Xvfb have to be installed.
 */
#include "module/HostedModule.h"
#include "module/ProgramRun.h"
#include "module/ScratchFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace
{
using tundra::test::path;
using tundra::test::runCommand;
using tundra::test::runProgram;

// A WAV file written byte by byte, so that its header can say what the tests need: any rate,
// 64-bit float, or more frames than the data holds.
struct WavLayout
{
    // The tests fill this struct by position, so the order of the fields matters: {1, 16, 2,
    // 48000, 3000, 4800} is 16-bit PCM in stereo at 48 kHz with 3000 frames written and 4800
    // declared. Format tag 1 is integer PCM and 3 is IEEE float.
    int formatTag = 1, bits = 16, channels = 2;
    std::uint32_t rate = 48000;
    int frames = 4800;
    // Affects only the two size fields of the header, never the amount of sample data written.
    int declaredFrames = -1; // -1: the frames written
    int blockAlign = -1;     // -1: the frame's size
};

// Gives the bit pattern of a float or double as an integer of the same size, so that put can write
// it out byte by byte. Copying the bytes avoids the undefined behaviour of reading a value through
// a pointer of another type, and the static_assert stops a pairing of different sizes from
// compiling.
template <typename To, typename From> To bitsOf(From value)
{
    To result;
    static_assert(sizeof(To) == sizeof(From));
    std::memcpy(&result, &value, sizeof(result));
    return result;
}

// Appends the low count bytes of value, lowest byte first, as RIFF files need: put(bytes, 16, 4)
// adds 10 00 00 00 in hex. Higher bytes are dropped, so a negative sample that was sign-extended
// to 64 bits keeps its two's complement form. count must not exceed 8, because shifting by 64 or
// more is undefined.
void put(std::string& bytes, std::uint64_t value, int count)
{
    for (int i = 0; i < count; ++i)
        bytes.push_back((char) ((value >> (8 * i)) & 0xff));
}

// Writes a 44-byte header followed by wav.frames frames of a quiet sine that is the same in every
// channel. ASSERT_TRUE makes a failed write return from this helper alone; the calling test is
// marked as failed but goes on.
void writeWav(const juce::File& file, const WavLayout& wav)
{
    const auto frameBytes = wav.channels * wav.bits / 8;
    // With 3000 frames written, 4800 declared and 4 bytes a frame, the header promises 19200 bytes
    // of data while 12000 follow.
    const auto declared = wav.declaredFrames < 0 ? wav.frames : wav.declaredFrames;
    std::string data;
    for (int i = 0; i < wav.frames; ++i)
        for (int c = 0; c < wav.channels; ++c)
        {
            const auto value = 0.25 * std::sin(0.05 * i);
            if (wav.formatTag == 3 && wav.bits == 64)
                put(data, bitsOf<std::uint64_t>(value), 8);
            else if (wav.formatTag == 3)
                put(data, bitsOf<std::uint32_t>((float) value), 4);
            else
                put(data, (std::uint64_t)(std::int64_t) std::lround(value * 32767.0), wav.bits / 8);
        }
    std::string bytes = "RIFF";
    // The RIFF size leaves out its own 8-byte chunk header. The 36 is 4 bytes for WAVE, 24 for the
    // whole fmt chunk and 8 for the header of the data chunk.
    put(bytes, 36 + (std::uint64_t) declared * (std::uint64_t) frameBytes, 4);
    bytes += "WAVEfmt ";
    put(bytes, 16, 4);
    put(bytes, (std::uint64_t) wav.formatTag, 2);
    put(bytes, (std::uint64_t) wav.channels, 2);
    put(bytes, wav.rate, 4);
    // The product is formed in 64 bits and cut to the field's 4 bytes, so extreme rates wrap:
    // 0xffffffff Hz at 2 bytes a frame is stored as 0xfffffffe.
    put(bytes, (std::uint64_t) wav.rate * (std::uint64_t) frameBytes, 4);
    put(bytes, (std::uint64_t)(wav.blockAlign < 0 ? frameBytes : wav.blockAlign), 2);
    put(bytes, (std::uint64_t) wav.bits, 2);
    bytes += "data";
    put(bytes, (std::uint64_t) declared * (std::uint64_t) frameBytes, 4);
    bytes += data;
    ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
}

// The counterpart of put for AIFF, which stores the highest byte first: putBig(bytes, 18, 4) adds
// 00 00 00 12 in hex.
void putBig(std::string& bytes, std::uint64_t value, int count)
{
    for (int i = count; --i >= 0;)
        bytes.push_back((char) ((value >> (8 * i)) & 0xff));
}

// A mono 16-bit AIFF at 48 kHz of 64 frames whose sound data starts ssndOffset bytes into its chunk.
void writeAiff(const juce::File& file, std::uint32_t ssndOffset)
{
    constexpr int frames = 64;
    std::string comm = "COMM";
    // The chunk's size is the sum of its fields: 2 bytes for channels, 4 for frames, 2 for bits
    // and 10 for the rate.
    putBig(comm, 18, 4);
    putBig(comm, 1, 2);
    putBig(comm, frames, 4);
    putBig(comm, 16, 2);
    // The explicit length of 10 is needed because the literal holds zero bytes. Without it the
    // string would end after 4 bytes and the chunk would be shorter than the 18 it declares.
    comm += std::string("\x40\x0e\xbb\x80\0\0\0\0\0\0", 10); // 48000 as an 80-bit float
    std::string ssnd = "SSND";
    // Counts the offset and block-size fields, 8 bytes, and the samples: 8 + 2 * 64 = 136. The
    // size stays true whatever ssndOffset says, so an offset of 0xfffffff0 points far beyond the
    // chunk.
    putBig(ssnd, 8 + 2 * frames, 4);
    putBig(ssnd, ssndOffset, 4);
    putBig(ssnd, 0, 4);
    for (int i = 0; i < frames; ++i)
        putBig(ssnd, (std::uint64_t)(std::int64_t) std::lround(8000.0 * std::sin(0.3 * i)), 2);
    std::string bytes = "FORM";
    // The FORM size covers the AIFF tag and both chunks with their 8-byte headers: 4 + 26 + 144 =
    // 174.
    putBig(bytes, 4 + comm.size() + ssnd.size(), 4);
    bytes += "AIFF" + comm + ssnd;
    ASSERT_TRUE(file.replaceWithData(bytes.data(), bytes.size()));
}

// Each test's files in a folder of their own.
class Folder : public tundra::test::ScratchFolder
{
public:
    Folder() : ScratchFolder("tundravox-safety") {}
};

// Uses lstat, which neither opens the path nor follows a link. Opening a FIFO could block the
// test, and a link put in its place must not pass for the FIFO itself.
bool isFifo(const juce::File& file)
{
    struct stat status
    {
    };
    return lstat(file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISFIFO(status.st_mode);
}

// Shows that the device node itself is still there, and was not replaced by a regular file or a
// link, after a render was pointed at it.
bool isCharacterDevice(const char* name)
{
    struct stat status
    {
    };
    return lstat(name, &status) == 0 && S_ISCHR(status.st_mode);
}

// Every bad command line or input: the exit code, a fragment of what it says, and what must be
// left on disk afterwards.
TEST(BadInput, IsRefusedWithAClearMessageAndHarmsNothing)
{
    Folder folder;
    // The empty braces take the defaults: 4800 frames of 16-bit stereo at 48 kHz, a tenth of a
    // second.
    writeWav(folder["in.wav"], {});
    // Kept to compare with later, since many cases check that the input is unchanged.
    const auto original = folder["in.wav"].loadFileAsString();
    folder["old.wav"].replaceWithText("an earlier render");
    folder["kept.wav"].replaceWithText("kept");
    ASSERT_EQ(chmod(path(folder["kept.wav"]).c_str(), 0444), 0);
    // The symbolic link and the hard link give in.wav two further names. The hard link has a path
    // of its own that resolves to nothing else, so comparing resolved paths cannot show that it is
    // the same file; the identity of the file on disk has to be compared.
    ASSERT_TRUE(folder["in.wav"].createSymbolicLink(folder["in-link.wav"], true));
    ASSERT_EQ(link(path(folder["in.wav"]).c_str(), path(folder["in-hard.wav"]).c_str()), 0);
    folder["empty"].createDirectory();
    folder["shot.png"].createDirectory();
    // Nothing reads this FIFO, so an ordinary open for writing would block. The program has to
    // find out what the path is before it opens it.
    ASSERT_EQ(mkfifo(path(folder["fifo.wav"]).c_str(), 0644), 0);
    // The target is relative and names the link itself, so resolving it never reaches a file.
    ASSERT_EQ(symlink("loop.wav", path(folder["loop.wav"]).c_str()), 0);
    writeWav(folder["cut.wav"], {1, 16, 2, 48000, 3000, 4800});
    // The block-align field says 4096 while a frame really takes 4 bytes. Dividing the 12000 data
    // bytes by the field would give 2 frames, not the 3000 the message must name.
    writeWav(folder["cut-align.wav"], {1, 16, 2, 48000, 3000, 4800, 4096});
    writeAiff(folder["far.aiff"], 0xfffffff0);
    // The same cut in other containers: 800 frames promised, the last 200 missing (FLAC: most).
    for (const auto* name : {"cut.aiff", "cut.w64", "cut.flac"})
    {
        const auto whole = folder[name].withFileExtension("whole" + folder[name].getFileExtension());
        ASSERT_EQ(runCommand({"sox", "-n", "-r", "8000", "-c", "1", "-b", "16", path(whole), "synth",
                              juce::String(name).endsWith("flac") ? "2" : "0.1", "sine", "300"})
                      .exitCode,
                  0);
        juce::MemoryBlock bytes;
        ASSERT_TRUE(whole.loadFileAsData(bytes));
        const auto kept = juce::String(name).endsWith("flac") ? bytes.getSize() / 2 : bytes.getSize() - 400;
        ASSERT_TRUE(folder[name].replaceWithData(bytes.getData(), kept));
    }
    // These four rates lie outside the accepted 8000 to 384000 Hz on both sides, and 0 and
    // 0xffffffff are the ends of the 32-bit field. The last must be reported as 4294967295, which
    // a signed 32-bit reading would turn into -1.
    writeWav(folder["1hz.wav"], {1, 16, 1, 1, 100});
    writeWav(folder["768k.wav"], {1, 16, 1, 768000, 4800});
    writeWav(folder["0hz.wav"], {1, 16, 1, 0, 100});
    writeWav(folder["4ghz.wav"], {1, 16, 1, 0xffffffff, 100});
    folder["text.wav"].replaceWithText("not audio");
    writeWav(folder["three.wav"], {1, 16, 3, 48000, 100});
    folder["tree.state"].replaceWithText("not a state");
    const auto bundle = tundra::test::builtBundle();
    // The shared library inside the bundle. Passing it to --plugin must fail with a message that
    // names the enclosing bundle to give instead.
    const auto module = bundle.getChildFile("Contents/x86_64-linux/Quorvane Tundravox.so");
    // Laid out like a real bundle so that it gets as far as loading the library. The 12 bytes of
    // text are shorter than an ELF header, hence the expected "file too short".
    folder["Broken.vst3/Contents/x86_64-linux"].createDirectory();
    folder["Broken.vst3/Contents/x86_64-linux/Broken.so"].replaceWithText("not a module");

    const auto in = path(folder["in.wav"]), out = path(folder["out.wav"]);
    const auto untouched = [&] { return folder["in.wav"].loadFileAsString() == original; };
    // Also checks the input, so a case that uses this proves both that no output appeared and that
    // in.wav still has its first contents.
    const auto noOutput = [&] { return !folder["out.wav"].exists() && untouched(); };
    const auto oldKept = [&] { return folder["old.wav"].loadFileAsString() == "an earlier render"; };
    struct Case
    {
        // The words after the program's name. In the table below, exit code 1 goes with a plug-in
        // that cannot be loaded or a state that cannot be restored, and 2 with the other refusals.
        std::vector<std::string> args;
        int exitCode;
        std::string message;
        // A std::function because the checks are lambdas of different types. They capture locals
        // of the test by reference, so the table must not outlive the folder.
        std::function<bool()> leftOnDisk;
    };
    // The cases share one folder and nothing is reset between them. If one wrongly leaves out.wav
    // behind, the later noOutput checks fail as well, so look at the first failure.
    const Case cases[] = {
        // Outputs that are not a new path or a regular file are left alone.
        {{"render", in, path(folder["empty"])},
         2,
         "is a folder",
         [&] { return folder["empty"].isDirectory(); }},
        {{"render", in, path(folder["fifo.wav"])},
         2,
         "device, FIFO or socket",
         [&] { return isFifo(folder["fifo.wav"]); }},
        {{"render", in, "/dev/null"},
         2,
         "device, FIFO or socket",
         [] { return isCharacterDevice("/dev/null"); }},
        {{"state", "--save", path(folder["empty"])},
         2,
         "is a folder",
         [&] { return folder["empty"].isDirectory(); }},
        {{"shot", path(folder["shot.png"])},
         2,
         "is a folder",
         [&] { return folder["shot.png"].isDirectory(); }},
        {{"render", in, path(folder["loop.wav"])},
         2,
         "a loop of symbolic links",
         [&] { return folder["loop.wav"].isSymbolicLink(); }},
        {{"render", in, path(folder["kept.wav"])},
         2,
         "is read-only",
         [&] { return folder["kept.wav"].loadFileAsString() == "kept"; }},
        {{"render", in, path(folder["missing/out.wav"])},
         2,
         "does not exist",
         [&] { return !folder["missing"].exists(); }},
        // The input is never its own output, by whatever name.
        {{"render", in, in}, 2, "the same file", untouched},
        {{"render", in, path(folder["empty"]) + "/../in.wav"}, 2, "the same file", untouched},
        {{"render", in, path(folder["in-hard.wav"])}, 2, "the same file", untouched},
        {{"render", path(folder["in-link.wav"]), in}, 2, "the same file", untouched},
        // An option without its value and stray words are refused.
        {{"render", in, out, "--chazi"}, 2, "--chazi needs a value", noOutput},
        {{"render", in, out, "--chazi", "--shangtou", "5"}, 2, "--chazi needs a value", noOutput},
        {{"render", in, out, "--tail"}, 2, "--tail needs a value", noOutput},
        {{"render", in, out, "extra.wav"}, 2, "not 'extra.wav'", noOutput},
        {{"render", in, out, "--no-tail=3"}, 2, "--no-tail takes no value", noOutput},
        {{"info", "foo"}, 2, "not 'foo'", untouched},
        {{"state", "foo"}, 2, "not 'foo'", untouched},
        {{"plot", path(folder["a"]), path(folder["b"])}, 2, "", [&] { return !folder["a"].exists(); }},
        // A file cut short is refused unless asked for.
        {{"render", path(folder["cut.wav"]), out},
         2,
         "holds 3000 frames of the 4800 its header promises",
         noOutput},
        // A frame's size comes from the channels and bits whatever the block-align field says.
        {{"render", path(folder["cut-align.wav"]), out}, 2, "holds 3000 frames of the 4800", noOutput},
        // Sound data said to start 4 GB into its chunk is not in the file.
        {{"render", path(folder["far.aiff"]), out}, 2, "holds 0 frames of the 64 its header", noOutput},
        // Messages name what is wrong with the path given.
        {{"render", path(folder["empty"]), out}, 2, "is a folder, not an audio file", noOutput},
        {{"render", path(folder["missing.wav"]), out}, 2, "no such file", noOutput},
        {{"render", path(folder["text.wav"]), out}, 2, "not an audio file this program reads", noOutput},
        {{"render", path(folder["three.wav"]), out}, 2, "unsupported channel count 3", noOutput},
        {{"render", in, out, "--chazi", "150"}, 2, "--chazi takes a number from 0 to 100", noOutput},
        {{"render", in, out, "--shangtou", "loud"}, 2, "not 'loud'", noOutput},
        {{"render", in, out, "--volume", "3"}, 2, "unknown option --volume", noOutput},
        {{"render", in, out, "--plugin", path(module)}, 1, "give " + path(bundle), noOutput},
        {{"render", in, out, "--plugin", path(folder["empty"])}, 1, "is not a VST3 bundle", noOutput},
        {{"render", in, out, "--plugin", path(folder["Broken.vst3"])}, 1, "file too short", noOutput},
        // One range of sample rates for files and --rate.
        {{"render", path(folder["1hz.wav"]), out}, 2, "8000 to 384000 Hz", noOutput},
        {{"render", path(folder["768k.wav"]), out}, 2, "8000 to 384000 Hz", noOutput},
        {{"render", path(folder["0hz.wav"]), out},
         2,
         "sample rate of 0 Hz; the plug-in takes 8000",
         noOutput},
        {{"render", path(folder["4ghz.wav"]), out},
         2,
         "sample rate of 4294967295 Hz; the plug-in takes 8000",
         noOutput},
        {{"render", in, out, "--rate", "768000"}, 2, "--rate takes a number from 8000 to 384000", noOutput},
        // Formats by extension; an old output stays when the new one is refused.
        {{"render", in, path(folder["old.wav"]) + ".mp3"}, 2, "give it one of the extensions", noOutput},
        {{"render", in, path(folder["old.wav"]), "--bits", "12"}, 2, "--bits takes 16, 24 or 32f", oldKept},
        {{"render", in, path(folder["out.flac"]), "--bits", "32f"},
         2,
         "not for FLAC",
         [&] { return !folder["out.flac"].exists(); }},
        {{"shot", path(folder["shot.gif"])},
         2,
         "give it .png, .jpg or .jpeg",
         [&] { return !folder["shot.gif"].exists(); }},
        {{"state", "--load", path(folder["tree.state"])},
         1,
         "is not a saved state of Quorvane Tundravox",
         untouched},
        {{"state", "--load", in}, 1, "is not a saved state", untouched},
        {{"state", "--load", path(folder["empty"])}, 1, "is a folder", untouched},
    };
    // The checks are EXPECTs, so one bad case does not hide the rest, and each prints the command
    // line to tell which case failed.
    for (const auto& [args, exitCode, message, leftOnDisk] : cases)
    {
        std::string line;
        for (const auto& word : args)
            line += word + " ";
        const auto run = runProgram(args);
        EXPECT_EQ(run.exitCode, exitCode) << line << "\n" << run.err;
        EXPECT_NE(run.err.find(message), std::string::npos) << line << "\n" << run.err;
        EXPECT_TRUE(leftOnDisk()) << line;
        // A refusal must also leave no temporary output, even where the final path is untouched.
        EXPECT_TRUE(folder.partialFiles().isEmpty()) << line;
    }
}

// Renders onto a link and checks that the new audio lands in the target. Renaming a finished file
// over the link's own path would turn the link into a regular file and leave the target with its
// old text.
TEST(Output, ASymbolicLinkIsFollowedAndStaysALink)
{
    Folder folder;
    writeWav(folder["in.wav"], {});
    folder["target.wav"].replaceWithText("old");
    ASSERT_TRUE(folder["target.wav"].createSymbolicLink(folder["link.wav"], true));

    const auto run = runProgram({"render", path(folder["in.wav"]), path(folder["link.wav"]), "--no-tail"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_TRUE(folder["link.wav"].isSymbolicLink());
    EXPECT_EQ(folder["link.wav"].getLinkedTarget(), folder["target.wav"]);
    EXPECT_TRUE(folder["target.wav"].loadFileAsString().startsWith("RIFF"));
}

// Takes two inputs that BadInput expects to be refused with exit code 2 and adds
// --allow-truncated: the same finding must now be a warning with exit code 0.
TEST(Output, ATruncatedFileRendersWhatIsThereWhenAllowed)
{
    Folder folder;
    writeWav(folder["cut.wav"], {1, 16, 2, 48000, 3000, 4800});
    writeAiff(folder["far.aiff"], 0xfffffff0);
    const struct
    {
        const char* name;
        std::string warning, framesWritten;
    } cases[] = {{"cut.wav", "holds 3000 frames of the 4800", "3000\n"},
                 {"far.aiff", "holds 0 frames of the 64", "0\n"}};
    for (const auto& [name, warning, framesWritten] : cases)
    {
        // Replaces the extension, so cut.wav gives cut.out.wav and far.aiff gives far.out.wav, and
        // the input is never the output.
        const auto out = folder[name].withFileExtension("out.wav");
        const auto run =
            runProgram({"render", path(folder[name]), path(out), "--allow-truncated", "--no-tail"});
        ASSERT_EQ(run.exitCode, 0) << name << "\n" << run.err;
        EXPECT_NE(run.err.find("warning: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(warning), std::string::npos) << run.err;
        // soxi -s prints the number of frames and a newline. With --no-tail the output is as long
        // as the data found: 3000 frames, or a readable file of 0 frames when no sound data is
        // there.
        EXPECT_EQ(runCommand({"soxi", "-s", path(out)}).out, framesWritten) << name;
    }
}

TEST(Output, ProgressEndsAtOneHundredPercentOnceBeforeTheResult)
{
    Folder folder;
    const auto run =
        runProgram({"render", "--demo", path(folder["demo.wav"])}, {}, tundra::test::Output::terminal);
    ASSERT_EQ(run.exitCode, 0) << run.out;
    // Carriage returns, which redraw a line and also end lines on a terminal, are taken out so
    // that the text can be searched and split plainly.
    const auto text = juce::String(run.out).removeCharacters("\r");
    // Equal first and last positions mean the text occurs at most once, as both are -1 when it is
    // missing. The check of the last line but one below proves that it is there.
    EXPECT_EQ(text.indexOf("100%"), text.lastIndexOf("100%")) << run.out;
    const auto lines = juce::StringArray::fromLines(text.trimEnd());
    ASSERT_GE(lines.size(), 2) << run.out;
    EXPECT_TRUE(lines[lines.size() - 2].trim().endsWith("rendering 100%")) << run.out;
    EXPECT_TRUE(lines[lines.size() - 1].startsWith("wrote ")) << run.out;
}

// A long render stopped by a real signal at several moments: before the output is begun and
// while it is written. The old output stays as it was and nothing half-written is left.
TEST(Output, ASignalStopsTheRenderAndLeavesNoPartialFile)
{
    Folder folder;
    // Twenty seconds of audio, rendered in blocks of 8 frames, makes 120000 blocks, which keeps
    // the program busy long enough for the signal to arrive during the work.
    writeWav(folder["long.wav"], {1, 16, 2, 48000, 48000 * 20});
    for (const auto signal : {SIGINT, SIGTERM})
        for (const auto whileWriting : {false, true})
        {
            // Written afresh for each of the four rounds, so that every round starts with an old
            // output to preserve.
            folder["out.wav"].replaceWithText("an earlier render");
            tundra::test::ProgramRun run({tundra::test::programPath(), "render", path(folder["long.wav"]),
                                          path(folder["out.wav"]), "--block", "8"});
            // A partial file is the sign that writing has begun. The wait gives up after 2000
            // polls of 5 ms, about 10 seconds, so a program that never starts writing cannot hang
            // the test.
            if (whileWriting)
                for (int wait = 0; wait < 2000 && folder.partialFiles().isEmpty(); ++wait)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::this_thread::sleep_for(std::chrono::milliseconds(whileWriting ? 200 : 20));
            run.signal(signal);
            const auto result = run.finish();
            // A stopped run reports 128 plus the signal's number: 130 for SIGINT and 143 for
            // SIGTERM.
            EXPECT_EQ(result.exitCode, 128 + signal) << result.err;
            EXPECT_EQ(folder["out.wav"].loadFileAsString(), "an earlier render");
            EXPECT_TRUE(folder.partialFiles().isEmpty()) << folder.partialFiles().joinIntoString(" ");
        }

    // A batch stops all its workers.
    folder["done"].createDirectory();
    ASSERT_TRUE(folder["long.wav"].copyFileTo(folder["long2.wav"]));
    tundra::test::ProgramRun batch({tundra::test::programPath(), "render", "--out-dir", path(folder["done"]),
                                    path(folder["long.wav"]), path(folder["long2.wav"]), "--jobs", "2",
                                    "--block", "4"});
    // Counts every file in the folder, partial or finished. Two files therefore mean that both
    // workers have begun their outputs, and 0 at the end means that neither kind was left.
    const auto written = [&] { return folder["done"].getNumberOfChildFiles(juce::File::findFiles, "*"); };
    for (int wait = 0; wait < 2000 && written() < 2; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    batch.signal(SIGINT);
    const auto stopped = batch.finish();
    EXPECT_EQ(stopped.exitCode, 128 + SIGINT) << stopped.err;
    EXPECT_EQ(written(), 0);
}

// A signal counts only when it stops the work. Each command here says "wrote ..." on stdout
// once that output is in place; held at that line by a full pipe, it is signalled there, then
// let go. A render and a plot of one chart end as they would have; a plot with charts still to
// draw stops before the next one and keeps the one it wrote. (A batch is not held so: its
// workers need the main thread, which prints, to prepare each next file.)
TEST(Output, ASignalCountsOnlyWhenItStopsTheWork)
{
    Folder folder;
    writeWav(folder["in.wav"], {});
    const auto done = folder["done"];
    struct Case
    {
        int signal;
        std::vector<std::string> args;
        // Serves twice: the signal is sent once all of these files exist, and at the end the
        // folder must hold exactly these.
        std::vector<std::string> kept; // in done, with nothing else
        int exitCode;
    };
    // The first two commands have no work left when the signal comes, so they end with 0. The
    // third has written its first chart with more to draw, so it ends with 130.
    const Case cases[] = {
        {SIGINT, {"render", path(folder["in.wav"]), path(done) + "/out.wav", "--no-tail"}, {"out.wav"}, 0},
        {SIGTERM, {"plot", path(done), "--only", "echo", "--rate", "8000"}, {"echo.png"}, 0},
        {SIGINT, {"plot", path(done), "--rate", "8000"}, {"voicing.png"}, 128 + SIGINT},
    };
    for (const auto& [signal, args, kept, exitCode] : cases)
    {
        done.deleteRecursively();
        ASSERT_TRUE(done.createDirectory());
        // kept is a structured binding, which lambdas cannot capture directly before C++20, so it
        // is captured through a reference with an initialiser.
        const auto inPlace = [&done, &kept = kept]
        {
            return std::all_of(kept.begin(), kept.end(),
                               [&](const std::string& name)
                               { return done.getChildFile(name).existsAsFile(); });
        };
        std::vector<std::string> command{tundra::test::programPath()};
        command.insert(command.end(), args.begin(), args.end());
        tundra::test::ProgramRun run(command, {}, tundra::test::Output::held);
        for (int wait = 0; wait < 6000 && !inPlace(); ++wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // An ASSERT, because a signal sent before the output is in place would test an interrupted
        // render instead.
        ASSERT_TRUE(inPlace()) << args[0] << " " << args[1];
        run.signal(signal);
        const auto result = run.finish();

        EXPECT_EQ(result.exitCode, exitCode) << args[0] << " " << args[1] << "\n" << result.err;
        std::set<std::string> found;
        for (const auto& entry : juce::RangedDirectoryIterator(done, false))
            found.insert(entry.getFile().getFileName().toStdString());
        // Comparing whole sets catches a missing output as well as a leftover partial file or a
        // further chart.
        EXPECT_EQ(found, std::set<std::string>(kept.begin(), kept.end()));
        for (const auto& name : kept)
        {
            const auto output = path(done.getChildFile(name));
            EXPECT_NE(result.out.find("wrote " + output), std::string::npos) << result.out;
            if (juce::String(name).endsWith(".wav"))
            {
                // 4800 is the default length of writeWav, so the render was complete and not cut
                // short by the signal.
                EXPECT_EQ(runCommand({"soxi", "-s", output}).out, "4800\n") << output;
            }
        }
    }
}

// Rendering needs no window: a display that goes away in the middle must not end it.
TEST(Output, ARenderOutlivesTheDisplayGoingAway)
{
    Folder folder;
    // Sixty seconds in blocks of 8 frames is 360000 blocks, so the render is still running when
    // the display is taken away.
    writeWav(folder["long.wav"], {1, 16, 2, 48000, 48000 * 60});
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const auto server = fork();
    if (server == 0)
    {
        close(pipeFds[0]);
        const auto fd = std::to_string(pipeFds[1]);
        // With -displayfd the server picks a free display number itself and writes it with a
        // newline to this descriptor when it is ready. That avoids clashes with other displays and
        // any guess at the start-up time.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-nolisten", "tcp", (char*) nullptr);
        // Reached only if Xvfb could not be started. _exit ends the child at once, without running
        // the exit handlers it inherited from the test program.
        _exit(127);
    }
    // The parent must close its copy of the write end. Otherwise, if the server died without
    // writing, the read below would wait for ever instead of seeing the end of the pipe.
    close(pipeFds[1]);
    std::string number;
    for (char c = 0; read(pipeFds[0], &c, 1) == 1 && c != '\n';)
        number += c;
    close(pipeFds[0]);
    ASSERT_FALSE(number.empty());

    tundra::test::ProgramRun run({tundra::test::programPath(), "render", path(folder["long.wav"]),
                                  path(folder["out.wav"]), "--block", "8"},
                                 {{"DISPLAY", ":" + number}});
    // Waits for the partial file, so that the display goes away during the rendering and not
    // during start-up.
    for (int wait = 0; wait < 2000 && folder.partialFiles().isEmpty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    kill(server, SIGTERM);
    // Reaps the server, so that it is certainly gone before the render's result is collected and
    // no zombie process remains.
    waitpid(server, nullptr, 0);
    const auto result = run.finish();
    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_TRUE(folder.partialFiles().isEmpty());
    EXPECT_TRUE(folder["out.wav"].existsAsFile());
}
} // namespace
