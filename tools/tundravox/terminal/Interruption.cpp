/*
 * A signal handler stores the signal's number in a lock-free atomic that long work polls; zero
 * means none has come.
 */
#include "tundravox/terminal/Interruption.h"

#include <atomic>
#include <csignal>

namespace tundra::cli
{

namespace
{
std::atomic<int> stopSignal{0};
static_assert(std::atomic<int>::is_always_lock_free, "read in a signal handler");

void requestStop(int number)
{
    stopSignal.store(number);
}
} // namespace

void stopOnSignals()
{
    std::signal(SIGINT, requestStop);
    std::signal(SIGTERM, requestStop);
}

bool stopRequested()
{
    return stopSignal.load() != 0;
}

int stoppedExitCode()
{
    // SIGINT, 2, gives 130 and SIGTERM, 15, gives 143.
    return 128 + stopSignal.load();
}

} // namespace tundra::cli
