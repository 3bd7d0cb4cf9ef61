#pragma once

#include "tundravox/render/Render.h"

#include <vector>

namespace tundra::cli
{

// Renders the tasks with the same settings on up to jobs workers, one plug-in instance each,
// under one progress line. A task that fails is reported and the others go on. The exit code:
// 0 when all were written, that of the one task when there is one, 1 when any failed, 130/143
// when a signal stopped a render (not when it came after the last output was in place).
int renderAll(const std::vector<RenderTask>& tasks, const RenderSettings& settings, const juce::File& bundle,
              int jobs);

} // namespace tundra::cli
