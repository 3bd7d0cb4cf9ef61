#pragma once

#include "hosting/ComObjects.h"

#include <pluginterfaces/vst/ivstparameterchanges.h>

#include <vector>

namespace tundra::host::plain
{

struct ParameterPoint
{
    Steinberg::int32 sampleOffset = 0;
    Steinberg::Vst::ParamValue value = 0;
};

// One parameter's points within a block, in the order they were added.
class ParameterQueue : public HostObject<Steinberg::Vst::IParamValueQueue>
{
public:
    explicit ParameterQueue(Steinberg::Vst::ParamID id);

    const std::vector<ParameterPoint>& points() const { return added; }

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return parameterId; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return (Steinberg::int32) added.size(); }
    Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                           Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                           Steinberg::int32& index) override;

private:
    Steinberg::Vst::ParamID parameterId;
    std::vector<ParameterPoint> added;
};

// The parameter changes of one block, as the host sends them in and the plug-in sends them out.
class ParameterChanges : public HostObject<Steinberg::Vst::IParameterChanges>
{
public:
    ParameterChanges() : HostObject(Steinberg::Vst::IParameterChanges_iid) {}

    // Adds a point to the parameter's queue, which is made when it is the parameter's first.
    void add(Steinberg::Vst::ParamID id, Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value);
    // The queue of this parameter, or null.
    const ParameterQueue* find(Steinberg::Vst::ParamID id) const;
    void clear() { queues.clear(); }

    Steinberg::int32 PLUGIN_API getParameterCount() override { return (Steinberg::int32) queues.size(); }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                  Steinberg::int32& index) override;

private:
    std::vector<Owned<ParameterQueue>> queues;
};

} // namespace tundra::host::plain
