#pragma once

#include <juce_events/juce_events.h>

namespace juce::detail
{
// JUCE's own one-message step of the message loop (its modal loops are off in plug-in builds).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce::detail

namespace tundra::test
{

// Runs the message loop on this (the message) thread for about the given time, so timers,
// async updates and repaints happen as they would in a host.
inline void runMessageLoop(int milliseconds)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
    while (juce::Time::getMillisecondCounter() < end)
        if (!juce::detail::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
}

// Runs the message loop until done() holds or the deadline passes; says whether it held. A
// loaded machine may take long to run a timer, so the deadline is generous and rarely reached.
template <typename Done> bool runMessageLoopUntil(Done&& done, int deadlineMilliseconds = 10000)
{
    const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) deadlineMilliseconds;
    while (!done())
    {
        if (juce::Time::getMillisecondCounter() >= end)
            return false;
        if (!juce::detail::dispatchNextMessageOnSystemQueue(true))
            juce::Thread::sleep(1);
    }
    return true;
}

} // namespace tundra::test
