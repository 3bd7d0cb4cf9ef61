#pragma once

#include "measure/Curve.h"
#include "measure/HostedRun.h"

namespace tundra::measure
{

// The chazi voicing at small signal: gain in dB against frequency (20 Hz to 20 kHz), taken
// from the cross-spectrum of broadband noise at -40 dBFS once the loudness compensation has
// settled, and normalised to 0 dB at 500 Hz. A steady sine would be levelled by the
// compensation; noise keeps the curve's shape.
Curve measureVoicing(HostedRun& run, float chazi);

// How it measures, for the chart's caption.
inline constexpr double voicingNoiseDbfs = -40.0, voicingSettleSeconds = 2.0, voicingAnalysisSeconds = 60.0;
inline constexpr int voicingFrameSize = 16384;

} // namespace tundra::measure
