#pragma once

#include "shell/ShotConfig.h"

namespace tundra
{

// Where the spinner's speed is heading: from 0.2 in silence to 9.45 at full level with
// shangtou (raw, 0..100) at 100.
float spinGoal(float level, float shangtouRaw) noexcept;

// The scene's animation values and their per-tick arithmetic. The constants are per tick of
// the stage's 25 ms timer, not scaled by elapsed time.
struct StageAnimation
{
    // A shot's values, frozen: the spinner's speed is already at its goal.
    static StageAnimation frozenAt(const ShotConfig& shot) noexcept;

    // One tick, given the highest input peak (dBFS) since the last one and shangtou's raw value.
    void advance(float peakDb, float shangtouRaw) noexcept;

    float level = 0.0f; // smoothed input level, 0..1
    float spinAngle = 0.0f;
    float spinSpeed = 0.0f;
    float flickerClock = 0.0f;
};

} // namespace tundra
