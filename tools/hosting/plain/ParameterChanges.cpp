/*
 * Holds the parameter changes of a process call as one queue of points per parameter. Both the
 * host's add and a plug-in's addParameterData find or create the queue by parameter ID, so an ID
 * never gets two queues. Adding for IDs 7, 3 and 7 gives queue 0 with two points and queue 1 with
 * one.
 */
#include "hosting/plain/ParameterChanges.h"

namespace tundra::host::plain
{

using namespace Steinberg;

ParameterQueue::ParameterQueue(Vst::ParamID id) : HostObject(Vst::IParamValueQueue_iid), parameterId(id) {}

tresult PLUGIN_API ParameterQueue::getPoint(int32 index, int32& sampleOffset, Vst::ParamValue& value)
{
    if (index < 0 || (size_t) index >= added.size())
        return kResultFalse;
    sampleOffset = added[(size_t) index].sampleOffset;
    value = added[(size_t) index].value;
    return kResultOk;
}

tresult PLUGIN_API ParameterQueue::addPoint(int32 sampleOffset, Vst::ParamValue value, int32& index)
{
    // Points stay in the order they were added and are not sorted by offset, so index is always
    // the end of the list.
    index = (int32) added.size();
    added.push_back({sampleOffset, value});
    return kResultOk;
}

void ParameterChanges::add(Vst::ParamID id, int32 sampleOffset, Vst::ParamValue value)
{
    int32 index = 0;
    int32 pointIndex = 0;
    if (auto* queue = addParameterData(id, index))
        queue->addPoint(sampleOffset, value, pointIndex);
}

const ParameterQueue* ParameterChanges::find(Vst::ParamID id) const
{
    for (const auto& queue : queues)
        if (queue->getParameterId() == id)
            return queue.get();
    return nullptr;
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || (size_t) index >= queues.size())
        return nullptr;
    return queues[(size_t) index].get();
}

Vst::IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const Vst::ParamID& id, int32& index)
{
    for (size_t i = 0; i < queues.size(); ++i)
        if (queues[i]->getParameterId() == id)
        {
            index = (int32) i;
            return queues[i].get();
        }
    index = (int32) queues.size();
    // The vector holds owners of separately allocated queues, so queue pointers returned earlier
    // stay valid when it grows.
    queues.emplace_back(new ParameterQueue(id));
    return queues.back().get();
}

} // namespace tundra::host::plain
