/*
 * Serves a plug-in's file descriptors and timers from one thread, one poll() per runOnce() call.
 * The handlers run inside runOnce() and may change the registrations, so it walks copies and
 * checks each entry against the live lists before calling it.
 */
#include "plainview/RunLoop.h"

#include <algorithm>
#include <poll.h>

namespace tundra::plainview
{

using namespace Steinberg;

tresult PLUGIN_API RunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd)
{
    if (handler == nullptr)
        return kInvalidArgument;
    watched.push_back({handler, fd});
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler(Linux::IEventHandler* handler)
{
    // Drops every descriptor registered for this handler, and succeeds even when there is none.
    watched.erase(std::remove_if(watched.begin(), watched.end(),
                                 [handler](const Watch& watch) { return watch.handler == handler; }),
                  watched.end());
    return kResultOk;
}

tresult PLUGIN_API RunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds)
{
    if (handler == nullptr)
        return kInvalidArgument;
    // At least 1 ms: a zero interval would leave the timer permanently due and the loop would
    // never sleep.
    const auto interval = std::chrono::milliseconds(std::max<Linux::TimerInterval>(milliseconds, 1));
    timers.push_back({handler, interval, Clock::now() + interval});
    return kResultOk;
}

tresult PLUGIN_API RunLoop::unregisterTimer(Linux::ITimerHandler* handler)
{
    timers.erase(std::remove_if(timers.begin(), timers.end(),
                                [handler](const Timer& timer) { return timer.handler == handler; }),
                 timers.end());
    return kResultOk;
}

bool RunLoop::watches(const Watch& watch) const
{
    return std::any_of(watched.begin(), watched.end(),
                       [&](const Watch& other)
                       { return other.handler == watch.handler && other.fd == watch.fd; });
}

bool RunLoop::times(Linux::ITimerHandler* handler) const
{
    return std::any_of(timers.begin(), timers.end(),
                       [&](const Timer& timer) { return timer.handler == handler; });
}

bool RunLoop::runOnce(int ownFd)
{
    // Sleeps at most 100 ms, less when a timer is due sooner. Rounding up avoids waking just too
    // early: 16.2 ms left waits 17, and an overdue timer waits 0.
    auto wait = std::chrono::milliseconds(100);
    const auto now = Clock::now();
    for (const auto& timer : timers)
        wait = std::min(
            wait, std::chrono::ceil<std::chrono::milliseconds>(std::max(timer.due - now, Clock::duration{})));

    std::vector<pollfd> fds{{ownFd, POLLIN, 0}};
    for (const auto& watch : watched)
        fds.push_back({watch.fd, POLLIN, 0});
    poll(fds.data(), fds.size(), (int) wait.count());

    // Callbacks may register and unregister: each is called only while it is still registered.
    const auto ready = watched;
    // Slot 0 of fds is the caller's descriptor, so entry i of the copy belongs to slot i + 1.
    for (size_t i = 0; i < ready.size(); ++i)
        if ((fds[i + 1].revents & (POLLIN | POLLHUP | POLLERR)) != 0 && watches(ready[i]))
            ready[i].handler->onFDIsSet(ready[i].fd);

    const auto due = Clock::now();
    const auto pending = timers;
    for (const auto& timer : pending)
        if (timer.due <= due && times(timer.handler))
        {
            // Rescheduled from now, not from the missed time: a 10 ms timer served 35 ms late
            // fires once and is next due in 10 ms. The live list is updated before the callback,
            // which may alter it.
            for (auto& kept : timers)
                if (kept.handler == timer.handler)
                    kept.due = due + kept.interval;
            timer.handler->onTimer();
        }
    // Hang-up and error count as ready too, so the caller's read() gets to see the end of its
    // input.
    return (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
}

} // namespace tundra::plainview
