#pragma once

#include <juce_core/juce_core.h>

namespace tundra
{

// Snapshot mode: presets the parameters, freezes the editor's animation and enlarges its
// window so that still pictures can be taken. Read once per loaded module.
struct ShotConfig
{
    bool enabled = false;
    float chazi = 0.0f;
    float shangtou = 0.0f;
    float level = 0.0f;
    float phaseDegrees = 0.0f;
    float scale = 1.0f;
};

// The texts of TUNDRA_SHOT and TUNDRA_SHOT_SCALE turned into a configuration; empty texts
// stand for absent variables.
ShotConfig parseShotConfig(const juce::String& shot, const juce::String& shotScale);

// The process-wide configuration, read from the environment on the first call. Thread-safe.
const ShotConfig& getShotConfig();

} // namespace tundra
