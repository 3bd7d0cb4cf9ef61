#pragma once

#include "hosting/ComObjects.h"

#include <pluginterfaces/gui/iplugview.h>

#include <chrono>
#include <vector>

namespace tundra::plainview
{

// The host's event loop as a Linux VST3 view needs it: the plug-in registers the descriptors it
// waits on and the timers it wants, and the host calls them back on its own thread.
class RunLoop : public host::HostObject<Steinberg::Linux::IRunLoop>
{
public:
    RunLoop() : HostObject(Steinberg::Linux::IRunLoop_iid) {}

    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler* handler,
                                                       Steinberg::Linux::FileDescriptor fd) override;
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler* handler) override;
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override;
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override;

    // Waits up to the next timer, or until a registered descriptor or `ownFd` is readable, and
    // calls back what is due. Returns whether `ownFd` became readable.
    bool runOnce(int ownFd);

private:
    using Clock = std::chrono::steady_clock;
    struct Watch
    {
        Steinberg::Linux::IEventHandler* handler;
        int fd;
    };
    struct Timer
    {
        Steinberg::Linux::ITimerHandler* handler;
        Clock::duration interval;
        Clock::time_point due;
    };
    bool watches(const Watch& watch) const;
    bool times(Steinberg::Linux::ITimerHandler* handler) const;

    std::vector<Watch> watched;
    std::vector<Timer> timers;
};

} // namespace tundra::plainview
