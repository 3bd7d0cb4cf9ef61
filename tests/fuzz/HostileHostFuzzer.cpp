// libFuzzer target: a hostile host. Each input is a script of VST3 calls that our plain host plays
// on one fresh instance of the built module through the bare interfaces: setup with any sample
// size, rate and block length, bus activation and arrangements, activation in any order,
// process calls whose buses, channels, lengths, silence flags and parameter changes are wrong in
// every way the host's own memory allows, state calls with garbage and failing streams, and
// controller calls with any value. The module must never crash, never reach beyond what the host
// gave, and keep every output sample the host really gave finite.
#include "hosting/Vst3Module.h"
#include "hosting/XDisplay.h"
#include "hosting/plain/AudioBlock.h"
#include "hosting/plain/MemoryStream.h"
#include "hosting/plain/PlainPlugin.h"

#include <fuzzer/FuzzedDataProvider.h>
#include <juce_events/juce_events.h>
#include <pluginterfaces/vst/ivstprocesscontext.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace Steinberg;
using tundra::host::Owned;
using tundra::host::plain::AudioBlock;
using tundra::host::plain::MemoryStream;
using tundra::host::plain::PlainPlugin;

constexpr int mostCallsPerInput = 48;
constexpr int longestBlock = 2048;

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "hostile host fuzzer: %s\n", what);
    std::abort();
}

tundra::host::Vst3Module& module()
{
    // Opened once for the run, as a host keeps a module loaded (libFuzzer leaves through exit()),
    // with one instance that lives as long: the module stops its message thread with its last
    // instance, and a host with other instances open keeps it running.
    static auto* opened = []
    {
        // No view is opened here: a server that went away would end a worker, not a fault of the
        // module's.
        tundra::host::keepOffXServers();
        juce::String error;
        auto made = tundra::host::Vst3Module::open(juce::File(TUNDRA_BUILT_VST3_BUNDLE), error);
        if (made == nullptr)
            fail(error.toRawUTF8());
        static auto* keptOpen = PlainPlugin::create(*made, error).release();
        if (keptOpen == nullptr)
            fail(error.toRawUTF8());
        return made.release();
    }();
    return *opened;
}

double anyValue(FuzzedDataProvider& data)
{
    constexpr double odd[] = {std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(),
                              -1.0,
                              2.0,
                              1e300,
                              -0.0,
                              1.0,
                              0.0};
    return data.ConsumeBool() ? data.PickValueInArray(odd) : data.ConsumeProbability<double>();
}

Vst::ParamID anyParameter(FuzzedDataProvider& data, const std::vector<Vst::ParamID>& known)
{
    if (!known.empty() && data.ConsumeBool())
        return known[data.ConsumeIntegralInRange<size_t>(0, known.size() - 1)];
    return data.ConsumeIntegral<Vst::ParamID>();
}

// A stream that holds the given bytes and may fail at reading, writing or seeking.
class ScriptedStream : public MemoryStream
{
public:
    ScriptedStream(std::vector<std::uint8_t> bytes, std::uint8_t faults)
        : MemoryStream(std::move(bytes)), fault(faults)
    {
    }
    tresult PLUGIN_API read(void* buffer, int32 numBytes, int32* numBytesRead) override
    {
        if ((fault & 1) != 0)
            return kResultFalse;
        // Some hosts' streams hand over a few bytes per call.
        return MemoryStream::read(buffer, (fault & 8) != 0 ? std::min(numBytes, 3) : numBytes, numBytesRead);
    }
    tresult PLUGIN_API write(void* buffer, int32 numBytes, int32* numBytesWritten) override
    {
        return (fault & 2) != 0 ? kResultFalse : MemoryStream::write(buffer, numBytes, numBytesWritten);
    }
    tresult PLUGIN_API seek(int64 position, int32 mode, int64* result) override
    {
        return (fault & 4) != 0 ? kResultFalse : MemoryStream::seek(position, mode, result);
    }

private:
    std::uint8_t fault;
};

// One process call on a block whose every field the script may spoil, within the host's memory:
// bus and channel claims reach at most one past what it laid out, where the block keeps traps.
void process(FuzzedDataProvider& data, PlainPlugin& plugin, const std::vector<Vst::ParamID>& parameters)
{
    std::vector<int> ins(data.ConsumeIntegralInRange<size_t>(0, 2)),
        outs(data.ConsumeIntegralInRange<size_t>(0, 2));
    for (auto* buses : {&ins, &outs})
        for (auto& channels : *buses)
            channels = data.ConsumeIntegralInRange(0, 3);
    const auto length = data.ConsumeIntegralInRange(0, longestBlock);
    AudioBlock block(ins, outs, length);

    const auto scale = data.ConsumeBool() ? 1.0f : 1000.0f;
    for (size_t bus = 0; bus < ins.size(); ++bus)
        for (int channel = 0; channel < ins[bus]; ++channel)
            for (int i = 0; i < length; ++i)
                block.input((int) bus, channel)[i] = scale * std::sin(0.01f * (float) (i + 7 * channel));
    block.fillOutputs(0.5f);

    auto& d = block.data;
    const auto spoil = data.ConsumeIntegral<std::uint16_t>();
    if ((spoil & 1) != 0)
        d.numInputs = data.ConsumeIntegralInRange(-2, (int) ins.size() + 1);
    if ((spoil & 2) != 0)
        d.numOutputs = data.ConsumeIntegralInRange(-2, (int) outs.size() + 1);
    if ((spoil & 4) != 0)
        d.numSamples = data.ConsumeIntegralInRange(-length - 1, length);
    if ((spoil & 8) != 0)
        d.symbolicSampleSize = data.ConsumeIntegralInRange(-1, 2);
    if ((spoil & 16) != 0 && !ins.empty())
        d.inputs[0].numChannels = data.ConsumeIntegralInRange(-2, ins[0] + 1);
    if ((spoil & 32) != 0 && !outs.empty())
        d.outputs[0].numChannels = data.ConsumeIntegralInRange(-2, outs[0] + 1);
    if ((spoil & 64) != 0 && !ins.empty() && ins[0] > 0)
        d.inputs[0].channelBuffers32[data.ConsumeIntegralInRange(0, ins[0] - 1)] = nullptr;
    if ((spoil & 128) != 0 && !outs.empty() && outs[0] > 0)
        d.outputs[0].channelBuffers32[data.ConsumeIntegralInRange(0, outs[0] - 1)] = nullptr;
    if ((spoil & 256) != 0 && !ins.empty())
        d.inputs[0].channelBuffers32 = nullptr;
    if ((spoil & 512) != 0 && !outs.empty())
        d.outputs[0].channelBuffers32 = nullptr;
    if ((spoil & 4096) != 0 && !ins.empty())
        d.inputs[0].silenceFlags = data.ConsumeIntegral<uint64>();
    if ((spoil & 1024) != 0)
        d.inputs = nullptr;
    if ((spoil & 2048) != 0)
        d.outputs = nullptr;
    if ((spoil & 8192) != 0)
        d.inputParameterChanges = nullptr;
    if ((spoil & 16384) != 0)
        d.outputParameterChanges = nullptr;

    Vst::ProcessContext context{};
    if ((spoil & 32768) != 0)
    {
        context.state = data.ConsumeIntegral<uint32>();
        context.sampleRate = anyValue(data) * 1e6;
        context.tempo = anyValue(data) * 1000.0;
        context.projectTimeSamples = data.ConsumeIntegral<int64>();
        context.timeSigNumerator = data.ConsumeIntegral<int32>();
        context.timeSigDenominator = data.ConsumeIntegral<int32>();
        d.processContext = &context;
    }
    for (auto changes = data.ConsumeIntegralInRange(0, 4); changes > 0; --changes)
        block.changesIn().add(anyParameter(data, parameters), data.ConsumeIntegral<int32>(), anyValue(data));

    plugin.processor().process(d);

    // What the host really gave and said it gave is held to finite samples; what it did not give
    // is held untouched when it claimed no more than it gave.
    const auto claimedWithin = d.inputs != nullptr && d.outputs != nullptr &&
                               d.numInputs <= (int32) ins.size() && d.numOutputs <= (int32) outs.size() &&
                               (ins.empty() || d.inputs[0].numChannels <= ins[0]) &&
                               (outs.empty() || d.outputs[0].numChannels <= outs[0]);
    if (claimedWithin && !block.trapsUntouched())
        fail("the plug-in reached beyond what the host gave");
    for (int bus = 0; bus < std::min(d.numOutputs, (int32) outs.size()) && d.outputs != nullptr; ++bus)
        for (int channel = 0; channel < std::min(d.outputs[bus].numChannels, (int32) outs[(size_t) bus]);
             ++channel)
            if (d.outputs[bus].channelBuffers32 != nullptr &&
                d.outputs[bus].channelBuffers32[channel] != nullptr)
                for (int i = 0; i < length; ++i)
                    if (!std::isfinite(block.output(bus, channel)[i]))
                        fail("an output sample is not finite");
}

void stateCall(FuzzedDataProvider& data, PlainPlugin& plugin, std::vector<std::uint8_t>& saved)
{
    const auto faults = data.ConsumeIntegral<std::uint8_t>();
    switch (data.ConsumeIntegralInRange(0, 3))
    {
    case 0:
    {
        Owned<ScriptedStream> stream(new ScriptedStream({}, faults));
        if (plugin.component().getState(data.ConsumeBool() ? nullptr : stream.get()) == kResultOk)
            saved = stream->bytes();
        break;
    }
    case 1:
    {
        // A saved state, cut or with some bytes changed, as a damaged project holds it.
        auto bytes = saved;
        bytes.resize(data.ConsumeIntegralInRange<size_t>(0, bytes.size()));
        for (auto changes = data.ConsumeIntegralInRange(0, 3); changes > 0 && !bytes.empty(); --changes)
            bytes[data.ConsumeIntegralInRange<size_t>(0, bytes.size() - 1)] =
                data.ConsumeIntegral<std::uint8_t>();
        Owned<ScriptedStream> stream(new ScriptedStream(bytes, faults));
        plugin.component().setState(stream.get());
        break;
    }
    case 2:
    {
        Owned<ScriptedStream> stream(new ScriptedStream(
            data.ConsumeBytes<std::uint8_t>(data.ConsumeIntegralInRange<size_t>(0, 512)), faults));
        plugin.component().setState(data.ConsumeBool() ? nullptr : stream.get());
        break;
    }
    default:
    {
        Owned<ScriptedStream> stream(new ScriptedStream(saved, faults));
        plugin.controller().setComponentState(data.ConsumeBool() ? nullptr : stream.get());
        break;
    }
    }
}

void controllerCall(FuzzedDataProvider& data, PlainPlugin& plugin,
                    const std::vector<Vst::ParamID>& parameters)
{
    auto& controller = plugin.controller();
    const auto id = anyParameter(data, parameters);
    switch (data.ConsumeIntegralInRange(0, 5))
    {
    case 0:
        controller.setParamNormalized(id, anyValue(data));
        break;
    case 1:
        if (std::isnan(controller.getParamNormalized(id)))
            fail("the controller handed out a value that is not a number");
        break;
    case 2:
    {
        Vst::String128 text{};
        controller.getParamStringByValue(id, anyValue(data), data.ConsumeBool() ? nullptr : text);
        break;
    }
    case 3:
    {
        auto text = data.ConsumeRandomLengthString(24);
        std::u16string wide(text.begin(), text.end());
        Vst::ParamValue value = 0.5;
        if (controller.getParamValueByString(id, data.ConsumeBool() ? nullptr : (Vst::TChar*) wide.c_str(),
                                             value) == kResultOk &&
            std::isnan(value))
            fail("a text was read as a value that is not a number");
        break;
    }
    case 4:
    {
        Vst::ParameterInfo info{};
        controller.getParameterInfo(data.ConsumeIntegralInRange(-2, 6), info);
        break;
    }
    default:
        controller.normalizedParamToPlain(id, anyValue(data));
        controller.plainParamToNormalized(id, anyValue(data));
        break;
    }
}

void busCall(FuzzedDataProvider& data, PlainPlugin& plugin)
{
    const auto type = data.ConsumeBool() ? Vst::kAudio : data.ConsumeIntegralInRange(-1, 2);
    const auto direction = data.ConsumeIntegralInRange(-1, 2);
    const auto index = data.ConsumeIntegralInRange(-1, 2);
    switch (data.ConsumeIntegralInRange(0, 2))
    {
    case 0:
        plugin.component().activateBus(type, direction, index, data.ConsumeBool());
        break;
    case 1:
    {
        Vst::BusInfo info{};
        plugin.component().getBusInfo(type, direction, index, info);
        break;
    }
    default:
    {
        constexpr Vst::SpeakerArrangement arrangements[] = {0, 1, 3, 7, 0x3F, ~Vst::SpeakerArrangement(0)};
        Vst::SpeakerArrangement ins[2] = {data.PickValueInArray(arrangements),
                                          data.PickValueInArray(arrangements)};
        Vst::SpeakerArrangement outs[2] = {data.PickValueInArray(arrangements),
                                           data.PickValueInArray(arrangements)};
        plugin.processor().setBusArrangements(ins, data.ConsumeIntegralInRange(0, 2), outs,
                                              data.ConsumeIntegralInRange(0, 2));
        break;
    }
    }
}

void setup(FuzzedDataProvider& data, PlainPlugin& plugin)
{
    constexpr double rates[] = {44100.0, 48000.0, 96000.0, 8000.0, 384000.0, 0.0, -48000.0, 1e12, 1.0};
    const auto rate = data.ConsumeBool() ? data.PickValueInArray(rates) : anyValue(data) * 4e5;
    Vst::ProcessSetup processSetup{data.ConsumeIntegralInRange(-1, 2), data.ConsumeIntegralInRange(-1, 2),
                                   data.ConsumeBool() ? data.ConsumeIntegralInRange(-8, longestBlock)
                                                      : data.ConsumeIntegral<int32>(),
                                   rate};
    plugin.processor().setupProcessing(processSetup);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size);

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, size_t size)
{
    FuzzedDataProvider data(bytes, size);
    juce::String error;
    auto plugin = PlainPlugin::create(module(), error);
    if (plugin == nullptr)
        fail(error.toRawUTF8());
    std::vector<Vst::ParamID> parameters;
    for (int32 index = 0; index < plugin->controller().getParameterCount(); ++index)
        if (Vst::ParameterInfo info{}; plugin->controller().getParameterInfo(index, info) == kResultOk)
            parameters.push_back(info.id);
    std::vector<std::uint8_t> saved;

    for (int call = 0; call < mostCallsPerInput && data.remaining_bytes() > 0; ++call)
        switch (data.ConsumeIntegralInRange(0, 7))
        {
        case 0:
            setup(data, *plugin);
            break;
        case 1:
            busCall(data, *plugin);
            break;
        case 2:
            plugin->component().setActive(data.ConsumeBool());
            break;
        case 3:
            plugin->processor().setProcessing(data.ConsumeBool());
            break;
        case 4:
        case 5:
            process(data, *plugin, parameters);
            break;
        case 6:
            stateCall(data, *plugin, saved);
            break;
        default:
            controllerCall(data, *plugin, parameters);
            break;
        }
    // A host that quits without deactivating: the plug-in is torn down as it stands.
    plugin.reset();
    return 0;
}
