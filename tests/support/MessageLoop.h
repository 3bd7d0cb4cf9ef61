#pragma once

#include <juce_events/juce_events.h>

namespace juce::detail
{
// JUCE's own one-message step of the message loop (its modal loops are off in plug-in builds).
bool dispatchNextMessageOnSystemQueue(bool returnIfNoPendingMessages);
} // namespace juce::detail

namespace tundra::testing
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

} // namespace tundra::testing
