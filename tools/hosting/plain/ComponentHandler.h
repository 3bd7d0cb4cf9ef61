#pragma once

#include "hosting/ComObjects.h"

#include <pluginterfaces/vst/ivsteditcontroller.h>

#include <mutex>
#include <vector>

namespace tundra::host::plain
{

// The host's side of the controller: it records every call, from whichever thread it comes.
class ComponentHandler : public HostObject<Steinberg::Vst::IComponentHandler>
{
public:
    enum class Call
    {
        beginEdit,
        performEdit,
        endEdit,
        restartComponent
    };
    struct Record
    {
        Call call;
        Steinberg::Vst::ParamID id = 0;       // the edits'
        Steinberg::Vst::ParamValue value = 0; // performEdit's
        Steinberg::int32 restartFlags = 0;    // restartComponent's
    };

    ComponentHandler() : HostObject(Steinberg::Vst::IComponentHandler_iid) {}

    std::vector<Record> records() const;
    // The flags of every restartComponent call so far, or-ed together.
    Steinberg::int32 restartFlags() const;
    void clear();

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

private:
    Steinberg::tresult add(const Record& record);

    mutable std::mutex lock;
    std::vector<Record> calls;
};

} // namespace tundra::host::plain
