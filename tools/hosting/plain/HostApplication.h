#pragma once

#include "hosting/ComObjects.h"

#include <pluginterfaces/vst/ivsthostapplication.h>

namespace tundra::host::plain
{

// What the plug-in's component and controller are initialised with: the host's name, and the
// messages (with their attribute lists) through which the two talk over their connection.
class HostApplication : public HostObject<Steinberg::Vst::IHostApplication>
{
public:
    HostApplication() : HostObject(Steinberg::Vst::IHostApplication_iid) {}

    Steinberg::tresult PLUGIN_API getName(Steinberg::Vst::String128 name) override;
    Steinberg::tresult PLUGIN_API createInstance(Steinberg::TUID classId, Steinberg::TUID interfaceId,
                                                 void** object) override;
};

} // namespace tundra::host::plain
