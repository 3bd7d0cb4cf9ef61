#pragma once

namespace tundra::cli
{

// SIGINT and SIGTERM become a request to stop, which long work checks between blocks so that
// it can remove what it has half-written before the program exits.
void stopOnSignals();
bool stopRequested();
// 128 + the signal, as a shell reports a program the signal ended.
int stoppedExitCode();

} // namespace tundra::cli
