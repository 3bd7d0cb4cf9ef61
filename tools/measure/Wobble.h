#pragma once

#include "measure/Curve.h"
#include "measure/HostedRun.h"

namespace tundra::measure
{

struct WobbleTrace
{
    Curve cents;            // seconds against pitch deviation from the tone, millisecond means
    double rateHz = 0.0;    // wobble cycles per second over the trace
    double spanCents = 0.0; // highest minus lowest deviation
};

// The tone's amplitude: -12 dBFS, loud enough for nearly the full loudness-driven depth.
inline constexpr double wobbleToneLevel = 0.25;

// The pitch of a steady tone through the shangtou chain (chazi at 0), from the analytic
// signal's phase steps.
WobbleTrace measureWobble(HostedRun& run, float shangtou, double toneHz, double seconds = 3.0);

} // namespace tundra::measure
