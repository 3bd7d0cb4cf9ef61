#pragma once

#include "measure/HostedRun.h"
#include "plot/Chart.h"

namespace tundra::plot
{

// Each figure measures the hosted module afresh and puts the result on a chart whose caption
// says what was measured, how and at which sample rate.
Figure voicingFigure(measure::HostedRun& run);
Figure saturationFigure(measure::HostedRun& run);
Figure echoFigure(measure::HostedRun& run);
Figure wobbleFigure(measure::HostedRun& run);

} // namespace tundra::plot
