/*
 * Logs the controller's edit and restart calls in order of arrival. The four callbacks all go
 * through add, which takes the same lock as the readers, so calls may come from one thread while
 * another inspects or clears the log.
 */
#include "hosting/plain/ComponentHandler.h"

namespace tundra::host::plain
{

using namespace Steinberg;

std::vector<ComponentHandler::Record> ComponentHandler::records() const
{
    const std::scoped_lock hold(lock);
    // The copy is made before the lock is released, so the caller's list no longer changes.
    return calls;
}

int32 ComponentHandler::restartFlags() const
{
    const std::scoped_lock hold(lock);
    // Requests are combined bitwise: flags 2 and 8 give 10.
    int32 flags = 0;
    for (const auto& record : calls)
        flags |= record.restartFlags;
    return flags;
}

void ComponentHandler::clear()
{
    const std::scoped_lock hold(lock);
    calls.clear();
}

tresult ComponentHandler::add(const Record& record)
{
    const std::scoped_lock hold(lock);
    calls.push_back(record);
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::beginEdit(Vst::ParamID id)
{
    return add({Call::beginEdit, id});
}

tresult PLUGIN_API ComponentHandler::performEdit(Vst::ParamID id, Vst::ParamValue valueNormalized)
{
    return add({Call::performEdit, id, valueNormalized});
}

tresult PLUGIN_API ComponentHandler::endEdit(Vst::ParamID id)
{
    return add({Call::endEdit, id});
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
    return add({Call::restartComponent, 0, 0, flags});
}

} // namespace tundra::host::plain
