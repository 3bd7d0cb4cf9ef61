/*
 * Builds a VST3 component and controller pair through the bare interfaces, drives it through
 * processing, and takes it down in reverse. create() hands over an instance only when both parts
 * have initialised and the component offers an audio processor, so the other methods use those
 * pointers unchecked. Flags record how far start-up got, and stop() and the destructor undo only
 * what they mark. State passes as bytes through the component alone, while parameters are looked
 * up on the controller.
 */
#include "hosting/plain/PlainPlugin.h"

#include "hosting/plain/MemoryStream.h"

namespace tundra::host::plain
{

using namespace Steinberg;

std::unique_ptr<PlainPlugin> PlainPlugin::create(Vst3Module& module, juce::String& error)
{
    const auto factory = module.readFactory();
    const auto componentClass = classOfCategory(factory, kVstAudioEffectClass);
    const auto controllerClass = classOfCategory(factory, kVstComponentControllerClass);
    if (!componentClass || !controllerClass)
    {
        error = "the module has no separate component and controller classes";
        return nullptr;
    }

    // Owned from here on, so each early return below runs the destructor on a half-built instance;
    // that is why the destructor checks its pointers and flags.
    std::unique_ptr<PlainPlugin> plugin(new PlainPlugin());
    plugin->componentPart.reset(
        static_cast<Vst::IComponent*>(module.createInstance(*componentClass, Vst::IComponent_iid)));
    plugin->controllerPart.reset(static_cast<Vst::IEditController*>(
        module.createInstance(*controllerClass, Vst::IEditController_iid)));
    if (plugin->componentPart == nullptr || plugin->controllerPart == nullptr)
    {
        error = "the factory made no component or no controller";
        return nullptr;
    }
    // Kept per part because terminate() is owed only to a part whose initialize() succeeded: if
    // the controller fails here, the component is still terminated.
    plugin->componentStarted = plugin->componentPart->initialize(plugin->hostApplication.get()) == kResultOk;
    plugin->controllerStarted =
        plugin->controllerPart->initialize(plugin->hostApplication.get()) == kResultOk;
    plugin->processorPart =
        queryOwned<Vst::IAudioProcessor>(plugin->componentPart.get(), Vst::IAudioProcessor_iid);
    if (!plugin->componentStarted || !plugin->controllerStarted || plugin->processorPart == nullptr)
    {
        error = "the plug-in's component or controller did not start";
        return nullptr;
    }

    plugin->componentPoint =
        queryOwned<Vst::IConnectionPoint>(plugin->componentPart.get(), Vst::IConnectionPoint_iid);
    plugin->controllerPoint =
        queryOwned<Vst::IConnectionPoint>(plugin->controllerPart.get(), Vst::IConnectionPoint_iid);
    // The connection is made both ways or not at all; the destructor tests the same pair before
    // disconnecting.
    if (plugin->componentPoint != nullptr && plugin->controllerPoint != nullptr)
    {
        plugin->componentPoint->connect(plugin->controllerPoint.get());
        plugin->controllerPoint->connect(plugin->componentPoint.get());
    }
    plugin->controllerPart->setComponentHandler(plugin->componentHandler.get());
    return plugin;
}

PlainPlugin::~PlainPlugin()
{
    // Harmless on a half-built instance: both flags are still false, so no null part is touched.
    stop();
    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->disconnect(controllerPoint.get());
        controllerPoint->disconnect(componentPoint.get());
    }
    componentPoint.reset();
    controllerPoint.reset();
    processorPart.reset();
    if (controllerPart != nullptr)
    {
        controllerPart->setComponentHandler(nullptr);
        if (controllerStarted)
            controllerPart->terminate();
    }
    if (componentPart != nullptr && componentStarted)
        componentPart->terminate();
    // The parts go last, since terminate() is called through them and the interfaces queried from
    // them are released above.
    controllerPart.reset();
    componentPart.reset();
}

tresult PlainPlugin::start(const StartOptions& options)
{
    Vst::ProcessSetup setup{Vst::kRealtime, options.symbolicSampleSize, options.maxSamplesPerBlock,
                            options.sampleRate};
    if (const auto result = processorPart->setupProcessing(setup); result != kResultOk)
        return result;
    // Only bus 0 of each direction is activated, and a refusal of either ends the start before
    // setActive().
    if (options.activateBuses)
        for (const auto direction : {Vst::kInput, Vst::kOutput})
            if (const auto result = componentPart->activateBus(Vst::kAudio, direction, 0, true);
                result != kResultOk)
                return result;
    if (const auto result = componentPart->setActive(true); result != kResultOk)
        return result;
    active = true;
    if (options.startProcessing)
    {
        // Set before the call, so stop() sends setProcessing(false) even when this result, which
        // goes back to the caller, is not kResultOk.
        processing = true;
        return processorPart->setProcessing(true);
    }
    return kResultOk;
}

void PlainPlugin::stop()
{
    // Processing ends before the component is deactivated, the reverse of start(). Clearing both
    // flags makes a second call do nothing, as when the destructor follows an explicit stop().
    if (processing)
        processorPart->setProcessing(false);
    if (active)
        componentPart->setActive(false);
    processing = active = false;
}

std::optional<std::vector<std::uint8_t>> PlainPlugin::state()
{
    Owned<MemoryStream> stream(new MemoryStream());
    if (componentPart->getState(stream.get()) != kResultOk)
        return std::nullopt;
    return stream->bytes();
}

tresult PlainPlugin::setState(const std::vector<std::uint8_t>& bytes)
{
    Owned<MemoryStream> stream(new MemoryStream(bytes));
    return componentPart->setState(stream.get());
}

std::optional<Vst::ParamID> PlainPlugin::parameterId(const juce::String& title)
{
    // The title must match exactly; with duplicate titles the lowest index wins, and parameters
    // whose info cannot be read are passed over.
    for (int32 index = 0; index < controllerPart->getParameterCount(); ++index)
    {
        Vst::ParameterInfo info{};
        if (controllerPart->getParameterInfo(index, info) == kResultOk &&
            fromUtf16(info.title, std::size(info.title)) == title)
            return info.id;
    }
    return std::nullopt;
}

} // namespace tundra::host::plain
