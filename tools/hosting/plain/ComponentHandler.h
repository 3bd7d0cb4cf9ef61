#pragma once

#include "hosting/ComObjects.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

namespace tundra::host::plain
{

// The host's side of the controller: it takes every edit and restart request, from whichever
// thread it comes, as a host that has nothing to show does.
class ComponentHandler : public HostObject<Steinberg::Vst::IComponentHandler>
{
public:
    ComponentHandler() : HostObject(Steinberg::Vst::IComponentHandler_iid) {}

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID, Steinberg::Vst::ParamValue) override
    {
        return Steinberg::kResultOk;
    }
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID) override { return Steinberg::kResultOk; }
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32) override { return Steinberg::kResultOk; }
};

} // namespace tundra::host::plain
