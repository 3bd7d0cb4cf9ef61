#pragma once

#include "measure/Curve.h"
#include "measure/HostedRun.h"

namespace tundra::measure
{

struct EchoChannel
{
    Curve envelopeDb;           // ms against dB re the click, sample peak per millisecond
    double firstRepeatMs = 0.0; // from the direct sound's peak to the first repeat's peak
};

struct EchoResponse
{
    EchoChannel left, right;
};

// The click: -6 dBFS, small enough that the soft clip leaves it alone.
inline constexpr float echoClickLevel = 0.5f;

// The stereo impulse response at a shangtou amount (chazi at 0).
EchoResponse measureEcho(HostedRun& run, float shangtou, double seconds = 0.8);

} // namespace tundra::measure
