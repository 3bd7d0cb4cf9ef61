#pragma once

#include "hosting/ComObjects.h"
#include "hosting/Vst3Module.h"
#include "hosting/plain/ComponentHandler.h"
#include "hosting/plain/HostApplication.h"

#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivstcomponent.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <cstdint>
#include <optional>
#include <vector>

namespace tundra::host::plain
{

// How start() brings the plug-in to processing, the calls a host makes in this order.
struct StartOptions
{
    double sampleRate = 48000.0;
    int maxSamplesPerBlock = 512;
    Steinberg::int32 symbolicSampleSize = Steinberg::Vst::kSample32;
    // Whether the host calls activateBus for the first input and output bus, as VST3 asks; some
    // hosts only read the buses' default-active flag instead.
    bool activateBuses = true;
    // Whether it calls setProcessing(true) after setActive(true).
    bool startProcessing = true;
};

// One instance of a VST3 module's plug-in, created and driven through the bare VST3 interfaces as
// a host that is not built on JUCE drives it: the component and the controller from the factory,
// both initialised with a host application of ours, connected to each other, the controller given
// a component handler that takes its calls. The module must outlive the instance.
class PlainPlugin
{
public:
    // Null, with the reason in error, when the module has no separate component and controller
    // or they do not start.
    static std::unique_ptr<PlainPlugin> create(Vst3Module& module, juce::String& error);
    ~PlainPlugin();

    Steinberg::Vst::IComponent& component() { return *componentPart; }
    Steinberg::Vst::IAudioProcessor& processor() { return *processorPart; }
    Steinberg::Vst::IEditController& controller() { return *controllerPart; }

    // setupProcessing, activateBus, setActive(true) and setProcessing(true) as the options say;
    // the first result that is not kResultOk, else kResultOk.
    Steinberg::tresult start(const StartOptions& options = {});
    // setProcessing(false) and setActive(false), when started.
    void stop();

    // The component's state through getState into a memory stream; nothing when it fails.
    std::optional<std::vector<std::uint8_t>> state();
    // The component's setState from a memory stream holding these bytes.
    Steinberg::tresult setState(const std::vector<std::uint8_t>& bytes);

    // The controller's parameter ID whose title is this, or nothing.
    std::optional<Steinberg::Vst::ParamID> parameterId(const juce::String& title);

private:
    PlainPlugin() = default;

    Owned<HostApplication> hostApplication{new HostApplication()};
    Owned<ComponentHandler> componentHandler{new ComponentHandler()};
    Owned<Steinberg::Vst::IComponent> componentPart;
    Owned<Steinberg::Vst::IAudioProcessor> processorPart;
    Owned<Steinberg::Vst::IEditController> controllerPart;
    Owned<Steinberg::Vst::IConnectionPoint> componentPoint, controllerPoint;
    bool componentStarted = false, controllerStarted = false;
    bool active = false, processing = false;
};

} // namespace tundra::host::plain
