/*
 * Drives the plug-in through its VST3 interfaces with malformed blocks, streams, values and view
 * calls, and checks the answer code as well as what is left behind. Process cases sit in a table:
 * each gets a fresh plug-in, a voice block that a small function then spoils, and an expected
 * result and output. The checks rest on one reference: with both amounts at 0 the output equals
 * the input exactly, so a plain block reveals whether the plug-in survived. State cases compare
 * saved settings before and after each call, and view cases go back to a real X window after each
 * odd one.
 */
#include "hosting/plain/MemoryStream.h"
#include "module/PlainHosted.h"

#include <pluginterfaces/gui/iplugview.h>

#include <X11/Xlib.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <thread>

// Hosts that call the module wrongly, as hosts not built on JUCE have been seen to: each case
// holds the plug-in to processing what it safely can or nothing, never reaching beyond what the
// host gave, keeping its output finite and answering with the interface's error code.
namespace
{
using namespace Steinberg;
using tundra::host::Owned;
using tundra::host::plain::AudioBlock;
using tundra::host::plain::MemoryStream;
using tundra::host::plain::PlainPlugin;
using tundra::host::plain::StartOptions;
using WrongCalls = tundra::test::PlainHosted;

// What the outputs hold before a call. It is neither zero nor produced by a silent plug-in, so
// "wrote silence" and "wrote nothing" can be told apart: zeros mean the former, 0.25 the latter.
constexpr float untouchedValue = 0.25f;
constexpr auto nan = std::numeric_limits<double>::quiet_NaN();
constexpr auto infinity = std::numeric_limits<double>::infinity();

// Asks the predicate about both channels of the first output bus and stops at the first sample
// that fails. Blocks passed here need at least two output channels; further output buses are not
// looked at.
bool outputIs(AudioBlock& block, const std::function<bool(int channel, int sample, float value)>& expected)
{
    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < block.numSamples(); ++i)
            if (!expected(channel, i, block.output(0, channel)[i]))
                return false;
    return true;
}

// Compares without tolerance, so it holds only while the plug-in's amounts are 0/0. A case that
// moves a parameter has to use outputIsFinite instead.
bool outputIsInput(AudioBlock& block)
{
    return outputIs(block, [&block](int channel, int i, float value)
                    { return std::equal_to<float>()(value, block.input(0, channel)[i]); });
}

// The bound of 4.0 in magnitude catches output that runs away while still being finite, which
// isfinite alone would let through.
bool outputIsFinite(AudioBlock& block)
{
    return outputIs(block,
                    [](int, int, float value) { return std::isfinite(value) && std::abs(value) < 4.0f; });
}

// A correct block after a wrong one: the plug-in still plays, 0/0 giving the input back.
void expectPlaysOn(PlainPlugin& plugin, const std::string& name)
{
    AudioBlock block(512);
    tundra::test::fillVoice(block, 512);
    EXPECT_EQ(plugin.processor().process(block.data), kResultOk) << name;
    EXPECT_TRUE(outputIsInput(block)) << name << ": a correct block afterwards plays";
}

// A host that skips activateBus relies on the buses being flagged active by default. The flags are
// therefore checked first, then the effect is started with activateBuses off and still has to pass
// sound.
TEST_F(WrongCalls, HostThatNeverActivatesTheBusesHearsTheEffect)
{
    for (const auto direction : {Vst::kInput, Vst::kOutput})
    {
        Vst::BusInfo info{};
        ASSERT_EQ(plugin->component().getBusInfo(Vst::kAudio, direction, 0, info), kResultOk);
        EXPECT_NE(info.flags & Vst::BusInfo::kDefaultActive, 0u);
    }
    StartOptions options;
    options.activateBuses = false;
    ASSERT_EQ(plugin->start(options), kResultOk);
    AudioBlock block(512);
    tundra::test::fillVoice(block);
    ASSERT_EQ(plugin->processor().process(block.data), kResultOk);
    EXPECT_TRUE(outputIsInput(block)) << "0/0 is the input bit for bit";
}

// The counts are raised after the block is built, so the header announces two buses each way while
// the block describes one. Trusting the count would mean reading a second bus entry that was not
// given.
TEST_F(WrongCalls, BusesTheHostCountsButDoesNotSupplyAreNeverTouched)
{
    ASSERT_EQ(plugin->start(), kResultOk);
    AudioBlock block(512);
    tundra::test::fillVoice(block);
    block.data.numInputs = 2;
    block.data.numOutputs = 2;
    EXPECT_EQ(plugin->processor().process(block.data), kResultOk);
    EXPECT_TRUE(block.trapsUntouched()) << "the plug-in reached behind the one bus it was given";
    EXPECT_TRUE(outputIsInput(block)) << "the bus it was given plays";
}

// What a case demands of the output after its malformed call. The first three are exact
// comparisons; finite is for cases whose parameter changes may leave the effect sounding, where no
// exact output is known.
enum class Heard
{
    input,     // the output is the input, bit for bit (0/0)
    silence,   // the output is zeros
    untouched, // the output holds what the host left in it
    finite     // the output is finite and bounded
};

// One row of the table below. The rows fill the fields by position, so the order here matters, and
// a row may leave out the trailing fields to get one stereo bus each way, 512 samples and a normal
// start.
struct ProcessCase
{
    const char* name;
    // Runs on the filled block just before process, so it can break the header without disturbing
    // the samples. It is handed the id of "Chazi" for the rows that queue parameter changes.
    std::function<void(AudioBlock&, Vst::ParamID chazi)> spoil;
    tresult expected;
    Heard heard;
    // One entry per bus, holding that bus's channel count: {2, 2} is two stereo buses, {3} a
    // single bus of three channels.
    std::vector<int> inputChannels{2}, outputChannels{2};
    // The block's real length. The row with 513 goes one sample past the agreed maximum and has to
    // be refused whole, with the output left as it was.
    int samples = 512;
    // Brings the plug-in to the state the case needs. It has to return kResultOk even when it
    // deliberately does little, since the test gives up on any other result.
    std::function<tresult(PlainPlugin&)> start = [](PlainPlugin& plugin) { return plugin.start(); };
};

// Stops halfway through the start sequence: the setup is agreed, but setActive is not called, so
// process has to answer kNotInitialized.
tresult startWithoutActivating(PlainPlugin& plugin)
{
    Vst::ProcessSetup setup{Vst::kRealtime, Vst::kSample32, 512, 48000.0};
    return plugin.processor().setupProcessing(setup);
}

// Missing or unusable input with a usable output calls for silence, and an unusable output has to
// be left alone. Both still answer kResultOk. A block that contradicts the setup, by its length or
// sample size, gets kInvalidArgument, and one sent in the wrong state gets kNotInitialized.
// Silence flags are no reason to mute: an input that sounds has to come through even with every
// flag set.
const ProcessCase processCases[] = {
    {"more buses than the plug-in has",
     [](AudioBlock&, Vst::ParamID) {},
     kResultOk,
     Heard::input,
     {2, 2},
     {2, 2}},
    {"no buses with samples", [](AudioBlock& b, Vst::ParamID) { b.data.numInputs = b.data.numOutputs = 0; },
     kResultOk, Heard::untouched},
    {"negative bus counts", [](AudioBlock& b, Vst::ParamID) { b.data.numInputs = b.data.numOutputs = -3; },
     kResultOk, Heard::untouched},
    {"null inputs", [](AudioBlock& b, Vst::ParamID) { b.data.inputs = nullptr; }, kResultOk, Heard::silence},
    {"null outputs", [](AudioBlock& b, Vst::ParamID) { b.data.outputs = nullptr; }, kResultOk,
     Heard::untouched},
    {"null input channel array",
     [](AudioBlock& b, Vst::ParamID) { b.data.inputs[0].channelBuffers32 = nullptr; }, kResultOk,
     Heard::silence},
    {"null output channel array",
     [](AudioBlock& b, Vst::ParamID) { b.data.outputs[0].channelBuffers32 = nullptr; }, kResultOk,
     Heard::untouched},
    {"a null input channel",
     [](AudioBlock& b, Vst::ParamID) { b.data.inputs[0].channelBuffers32[1] = nullptr; }, kResultOk,
     Heard::silence},
    {"one input channel where two were arranged",
     [](AudioBlock& b, Vst::ParamID) { b.data.inputs[0].numChannels = 1; }, kResultOk, Heard::silence},
    {"three input channels where two were arranged",
     [](AudioBlock&, Vst::ParamID) {},
     kResultOk,
     Heard::input,
     {3},
     {2}},
    {"negative channel counts",
     [](AudioBlock& b, Vst::ParamID) { b.data.inputs[0].numChannels = b.data.outputs[0].numChannels = -2; },
     kResultOk, Heard::untouched},
    {"no samples", [](AudioBlock& b, Vst::ParamID) { b.data.numSamples = 0; }, kResultOk, Heard::untouched},
    {"negative samples", [](AudioBlock& b, Vst::ParamID) { b.data.numSamples = -64; }, kInvalidArgument,
     Heard::untouched},
    {"more samples than agreed",
     [](AudioBlock&, Vst::ParamID) {},
     kInvalidArgument,
     Heard::untouched,
     {2},
     {2},
     513},
    {"double samples after agreeing on single",
     [](AudioBlock& b, Vst::ParamID) { b.data.symbolicSampleSize = Vst::kSample64; }, kInvalidArgument,
     Heard::untouched},
    {"every silence flag on a sounding input",
     [](AudioBlock& b, Vst::ParamID) { b.data.inputs[0].silenceFlags = ~uint64(0); }, kResultOk,
     Heard::input},
    {"before setupProcessing",
     [](AudioBlock&, Vst::ParamID) {},
     kNotInitialized,
     Heard::untouched,
     {2},
     {2},
     512,
     [](PlainPlugin&) { return kResultOk; }},
    {"before setActive",
     [](AudioBlock&, Vst::ParamID) {},
     kNotInitialized,
     Heard::untouched,
     {2},
     {2},
     512,
     startWithoutActivating},
    {"after setActive(false)",
     [](AudioBlock&, Vst::ParamID) {},
     kNotInitialized,
     Heard::untouched,
     {2},
     {2},
     512,
     [](PlainPlugin& plugin)
     {
         // The start's own result is returned rather than one from stopping, so a start that
         // failed still ends the test instead of passing for a stopped plug-in.
         const auto started = plugin.start();
         plugin.stop();
         return started;
     }},
    {"a parameter that does not exist",
     [](AudioBlock& b, Vst::ParamID) { b.changesIn().add(0xDEADBEEF, 0, 0.7); }, kResultOk, Heard::input},
    {"a parameter change that is not a number",
     [](AudioBlock& b, Vst::ParamID id) { b.changesIn().add(id, 0, nan); }, kResultOk, Heard::input},
    {"parameter changes beyond 0..1",
     [](AudioBlock& b, Vst::ParamID id)
     {
         // Normalised values run from 0 to 1, so one change lies below the range and the other,
         // for the next id, above it. Where they leave the amounts is not pinned down, hence only
         // a bounded output is asked for.
         b.changesIn().add(id, 0, -3.0);
         b.changesIn().add(id + 1, 0, 7.0);
     },
     kResultOk, Heard::finite},
    {"an infinite parameter change",
     [](AudioBlock& b, Vst::ParamID id) { b.changesIn().add(id, 0, infinity); }, kResultOk, Heard::finite},
    {"parameter offsets outside the block",
     [](AudioBlock& b, Vst::ParamID id)
     {
         // The values are ordinary; only the positions are wrong. One lies 100 samples before the
         // block and the other at 1073741824, far behind its 512 samples, so using either as an
         // index would leave the buffers.
         b.changesIn().add(id, -100, 0.2);
         b.changesIn().add(id, 1 << 30, 0.4);
     },
     kResultOk, Heard::finite},
};

TEST_F(WrongCalls, ProcessTakesWhatItSafelyCanFromEveryMalformedBlock)
{
    // The id is looked up on the fixture's plug-in and used on the fresh ones, which come from the
    // same module.
    const auto chazi = idOf("Chazi");
    for (const auto& test : processCases)
    {
        juce::String error;
        // A new plug-in for each row keeps parameters and start state from leaking into the next
        // one, so a failure belongs to the row it names.
        auto fresh = PlainPlugin::create(*module, error);
        ASSERT_NE(fresh, nullptr) << error;
        ASSERT_EQ(test.start(*fresh), kResultOk) << test.name;
        AudioBlock block(test.inputChannels, test.outputChannels, test.samples);
        tundra::test::fillVoice(block);
        // Has to come before spoil, which may null the output pointers or make the counts
        // unusable.
        block.fillOutputs(untouchedValue);
        test.spoil(block, chazi);

        EXPECT_EQ(fresh->processor().process(block.data), test.expected) << test.name;
        // Checked for every row whatever its expected output, because a call can return the right
        // code and still have written outside its buffers.
        EXPECT_TRUE(block.trapsUntouched()) << test.name << ": reached beyond what the host gave";
        EXPECT_TRUE(outputIs(block, [](int, int, float value) { return std::isfinite(value); })) << test.name;
        switch (test.heard)
        {
        case Heard::input:
            EXPECT_TRUE(outputIsInput(block)) << test.name << ": the input should come back";
            break;
        case Heard::silence:
            EXPECT_TRUE(
                outputIs(block, [](int, int, float value) { return std::equal_to<float>()(value, 0.0f); }))
                << test.name << ": silence expected";
            break;
        case Heard::untouched:
            EXPECT_TRUE(outputIs(block, [](int, int, float value)
                                 { return std::equal_to<float>()(value, untouchedValue); }))
                << test.name << ": the host's output should stay as it was";
            break;
        case Heard::finite:
            EXPECT_TRUE(outputIsFinite(block)) << test.name;
            break;
        }
        // The finite rows may have moved the amounts away from 0, and then a correct block no
        // longer equals its input. The other rows must have left them at 0, which the follow-up
        // block also proves: a not-a-number change that had been taken in would show here.
        if (test.heard != Heard::finite)
        {
            // These rows left the plug-in without setup, inactive or stopped, so it gets a proper
            // start first. That start succeeding is part of the check: a refused process call must
            // not block later use.
            if (test.expected == kNotInitialized)
            {
                ASSERT_EQ(fresh->start(), kResultOk) << test.name;
            }
            expectPlaysOn(*fresh, test.name);
        }
    }
}

// Streams that fail in the ways a host's can.
class FailingStream : public MemoryStream
{
public:
    // The one operation that fails; the others go on to MemoryStream. A refusal can thus be traced
    // to a single kind of failure.
    enum class Fault
    {
        reads,
        writes,
        seeks
    };
    FailingStream(Fault f, std::vector<std::uint8_t> bytes = {}) : MemoryStream(std::move(bytes)), fault(f) {}

    // A failed read also reports zero bytes, so a caller that looks only at the count sees no data
    // rather than a stale number.
    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        return fault == Fault::reads ? fail(numBytesRead)
                                     : MemoryStream::read(buffer, numBytes, numBytesRead);
    }
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        return fault == Fault::writes ? fail(numBytesWritten)
                                      : MemoryStream::write(buffer, numBytes, numBytesWritten);
    }
    tresult PLUGIN_API seek(int64 position, int32 mode, int64* result) override
    {
        // The failing seek leaves result unwritten, so a caller has to go by the return code and
        // not by the position.
        return fault == Fault::seeks ? kResultFalse : MemoryStream::seek(position, mode, result);
    }

private:
    static tresult fail(int32* count)
    {
        // The count pointer is optional in the stream interface, so a caller may pass null here.
        if (count != nullptr)
            *count = 0;
        return kResultFalse;
    }
    Fault fault;
};

TEST_F(WrongCalls, StateCallsWithNullOrFailingStreamsChangeNothing)
{
    ASSERT_EQ(plugin->start(), kResultOk);
    const auto chazi = idOf("Chazi");
    // The value goes to the controller and, through a block, to the processor, so both sides hold
    // 0.375 before the state is saved. It differs from the default 0, which makes a reset to
    // defaults visible as a change.
    ASSERT_EQ(plugin->controller().setParamNormalized(chazi, 0.375), kResultOk);
    AudioBlock block(512);
    block.changesIn().add(chazi, 0, 0.375);
    ASSERT_EQ(plugin->processor().process(block.data), kResultOk);
    const auto saved = plugin->state();
    ASSERT_TRUE(saved.has_value());

    using Fault = FailingStream::Fault;
    // The rows run in order on the same plug-in. Each has to leave the settings equal to the saved
    // ones, so each also starts from them. A null stream is an error for the component but is
    // accepted by the controller's setComponentState.
    const struct
    {
        const char* name;
        std::function<tresult()> call;
        tresult expected;
    } cases[] = {
        {"getState(null)", [&] { return plugin->component().getState(nullptr); }, kInvalidArgument},
        {"setState(null)", [&] { return plugin->component().setState(nullptr); }, kInvalidArgument},
        {"getState into a stream that cannot be written",
         [&]
         { return plugin->component().getState(Owned<IBStream>(new FailingStream(Fault::writes)).get()); },
         kResultFalse},
        {"setState from a stream that cannot be read",
         [&] {
             return plugin->component().setState(
                 Owned<IBStream>(new FailingStream(Fault::reads, *saved)).get());
         },
         kResultFalse},
        {"setState from a stream that cannot seek",
         [&] {
             // The stream carries the complete saved state, so the bytes themselves give no cause
             // for refusal; only the failing seek does.
             return plugin->component().setState(
                 Owned<IBStream>(new FailingStream(Fault::seeks, *saved)).get());
         },
         kResultFalse},
        {"setState from an empty stream", [&] { return plugin->setState({}); }, kResultFalse},
        {"controller setComponentState(null)",
         [&] { return plugin->controller().setComponentState(nullptr); }, kResultOk},
    };
    for (const auto& test : cases)
    {
        EXPECT_EQ(test.call(), test.expected) << test.name;
        // Both sides are optionals, so a state that can no longer be fetched counts as a
        // difference too.
        EXPECT_EQ(plugin->state(), saved) << test.name << " changed the settings";
    }
}

// A stream that hands over a few bytes a read, as streams may.
class TricklingStream : public MemoryStream
{
public:
    using MemoryStream::MemoryStream;
    // Caps each request at three bytes while reporting the true count. Ten bytes would take four
    // reads of 3, 3, 3 and 1, so a loader that takes one short read for the end loses the rest.
    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        return MemoryStream::read(buffer, std::min(numBytes, 3), numBytesRead);
    }
};

TEST_F(WrongCalls, StateFromAStreamThatHandsOverAFewBytesAReadIsLoadedWhole)
{
    const auto chazi = idOf("Chazi");
    ASSERT_EQ(plugin->start(), kResultOk);
    // The processor takes a new value with a block it processes, so the change is sent at sample 0
    // of a short one.
    const auto playAt = [&](double value)
    {
        AudioBlock block(64);
        block.changesIn().add(chazi, 0, value);
        ASSERT_EQ(plugin->processor().process(block.data), kResultOk);
    };
    playAt(0.375);
    const auto saved = plugin->state();
    ASSERT_TRUE(saved.has_value());
    playAt(0.8);
    // Without this guard the last comparison could pass although nothing was loaded: the settings
    // must really have moved away from the saved ones.
    ASSERT_NE(plugin->state(), saved);

    EXPECT_EQ(plugin->component().setState(Owned<IBStream>(new TricklingStream(*saved)).get()), kResultOk);
    EXPECT_EQ(plugin->state(), saved);
}

// Copies up to the terminating zero, so the text has to be terminated within its 128 characters.
std::u16string textOf(const Vst::String128 text)
{
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

TEST_F(WrongCalls, ControllerAnswersOddValuesWithoutEverHandingOutNotANumber)
{
    auto& controller = plugin->controller();
    const auto chazi = idOf("Chazi");
    constexpr Vst::ParamID unknown = 0xDEADBEEF;

    Vst::String128 text{};
    EXPECT_EQ(controller.getParamStringByValue(chazi, 0.5, nullptr), kInvalidArgument);
    EXPECT_EQ(controller.getParamStringByValue(unknown, 0.5, text), kResultFalse);
    // Out-of-range values are limited before they are shown: 7.0 counts as 1.0 and reads "100.0",
    // -1.0 counts as 0.0 and reads "0.0". Not-a-number has no nearest end and is refused.
    ASSERT_EQ(controller.getParamStringByValue(chazi, 7.0, text), kResultOk);
    EXPECT_EQ(textOf(text), u"100.0");
    ASSERT_EQ(controller.getParamStringByValue(chazi, -1.0, text), kResultOk);
    EXPECT_EQ(textOf(text), u"0.0");
    EXPECT_EQ(controller.getParamStringByValue(chazi, nan, text), kInvalidArgument);

    Vst::ParamValue value = 0.5;
    EXPECT_EQ(controller.getParamValueByString(chazi, nullptr, value), kInvalidArgument);
    EXPECT_EQ(controller.getParamValueByString(unknown, (Vst::TChar*) u"12", value), kResultFalse);
    for (const auto* notANumber : {u"nan", u"-nan", u"NaN"})
    {
        // Set anew for each spelling, so that a value overwritten by one does not blur the check
        // of the next.
        value = 0.5;
        EXPECT_EQ(controller.getParamValueByString(chazi, (Vst::TChar*) notANumber, value), kResultFalse);
        EXPECT_DOUBLE_EQ(value, 0.5) << "left as it was";
    }
    // Numbers that are merely too large, infinity included, go to the nearest end of the range:
    // 1e9 gives 1.0 and -inf gives 0.0. Only text that means no number is refused.
    ASSERT_EQ(controller.getParamValueByString(chazi, (Vst::TChar*) u"1e9", value), kResultOk);
    EXPECT_DOUBLE_EQ(value, 1.0);
    ASSERT_EQ(controller.getParamValueByString(chazi, (Vst::TChar*) u"-inf", value), kResultOk);
    EXPECT_DOUBLE_EQ(value, 0.0);

    // A known value goes in first, so the refused one can be seen to leave it in place.
    ASSERT_EQ(controller.setParamNormalized(chazi, 0.25), kResultOk);
    EXPECT_EQ(controller.setParamNormalized(chazi, nan), kInvalidArgument);
    EXPECT_DOUBLE_EQ(controller.getParamNormalized(chazi), 0.25);
    EXPECT_EQ(controller.setParamNormalized(unknown, 0.5), kResultFalse);
    EXPECT_DOUBLE_EQ(controller.getParamNormalized(unknown), 0.0);
    ASSERT_EQ(controller.setParamNormalized(chazi, 3.0), kResultOk);
    EXPECT_DOUBLE_EQ(controller.getParamNormalized(chazi), 1.0);
    Vst::ParameterInfo info{};
    // Valid indices run from 0 to the count less one; these two are the nearest ones outside on
    // either side.
    EXPECT_EQ(controller.getParameterInfo(-1, info), kResultFalse);
    EXPECT_EQ(controller.getParameterInfo(controller.getParameterCount(), info), kResultFalse);

    // The processor never took a value that is not a number either.
    ASSERT_EQ(plugin->start(), kResultOk);
    AudioBlock block(512);
    tundra::test::fillVoice(block);
    ASSERT_EQ(plugin->processor().process(block.data), kResultOk);
    EXPECT_TRUE(outputIsFinite(block));
}

// A parent window of the host's own on the test's X display.
class ParentWindow
{
public:
    // With no display to open, the window stays 0 and the destructor does nothing; the test checks
    // display before it uses the id.
    ParentWindow() : display(XOpenDisplay(nullptr))
    {
        if (display != nullptr)
        {
            window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 780, 520, 0, 0, 0);
            XMapWindow(display, window);
            // Xlib buffers requests per connection. Waiting for the server here makes sure the
            // window exists before its id is used over any other connection.
            XSync(display, False);
        }
    }
    ~ParentWindow()
    {
        if (display != nullptr)
        {
            XDestroyWindow(display, window);
            XCloseDisplay(display);
        }
    }
    // The X11 embedding type passes the window's number itself in the pointer argument, so the
    // result must not be dereferenced.
    void* id() const { return reinterpret_cast<void*>(window); }

    Display* display;
    Window window = 0;
};

TEST_F(WrongCalls, ViewCallsOutOfOrderOrWithOddSizesLeaveAWorkingView)
{
    // Declared before the view and so destroyed after it: the parent window outlives whatever the
    // view has embedded in it.
    ParentWindow parent;
    ASSERT_NE(parent.display, nullptr);
    Owned<IPlugView> view(plugin->controller().createView(Vst::ViewType::kEditor));
    ASSERT_NE(view, nullptr);

    EXPECT_EQ(view->removed(), kResultOk) << "removed before attached";
    EXPECT_EQ(view->attached(nullptr, kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(view->attached(parent.id(), "NoSuchPlatform"), kResultFalse);
    EXPECT_EQ(view->attached(parent.id(), nullptr), kResultFalse);
    EXPECT_EQ(view->onSize(nullptr), kResultFalse);
    ViewRect size;
    // A negative size, an empty one, a rectangle whose right edge lies left of its left edge
    // (width -50), and one about a billion pixels wide.
    for (const auto odd : {ViewRect(0, 0, -780, -520), ViewRect(0, 0, 0, 0), ViewRect(100, 100, 50, 50),
                           ViewRect(0, 0, 1 << 30, 1 << 30)})
    {
        auto rect = odd;
        // Each size is tried both before attaching and while attached. The answers are left open;
        // what counts is that attaching still works and the reported width stays within 0 to 3120.
        view->onSize(&rect);
        ASSERT_EQ(view->attached(parent.id(), kPlatformTypeX11EmbedWindowID), kResultOk);
        rect = odd;
        view->onSize(&rect);
        // The editor repaints on the module's own message thread, at whatever size it took.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        ASSERT_EQ(view->getSize(&size), kResultOk);
        EXPECT_GE(size.getWidth(), 0);
        EXPECT_LE(size.getWidth(), 780 * 4) << "a size the editor can be";
        EXPECT_EQ(view->removed(), kResultOk);
        EXPECT_EQ(view->removed(), kResultOk) << "removed twice";
    }
    // A parent that is no window: the X server refuses what the view asks of it, and the view
    // attaches to a real parent afterwards as before.
    view->attached(reinterpret_cast<void*>(std::uintptr_t{0x3fffff7}), kPlatformTypeX11EmbedWindowID);
    // X errors come back asynchronously, so the pause gives a refusal time to arrive while the
    // view is still attached.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_EQ(view->removed(), kResultOk);
    ASSERT_EQ(view->attached(parent.id(), kPlatformTypeX11EmbedWindowID), kResultOk);
    ASSERT_EQ(view->getSize(&size), kResultOk);
    // Neither the odd sizes nor the bad parent may carry over: the reattached view has to report
    // its normal 780 x 520.
    EXPECT_EQ(size.getWidth(), 780);
    EXPECT_EQ(size.getHeight(), 520);
    EXPECT_EQ(view->removed(), kResultOk);
}

} // namespace
