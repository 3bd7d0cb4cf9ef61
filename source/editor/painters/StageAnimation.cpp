/*
 * Turns input peaks into spinner motion: each tick updates the level, eases the speed toward that
 * new level's goal, then moves the angle by the new speed.
 */
#include "editor/painters/StageAnimation.h"

#include <algorithm>

namespace tundra
{

namespace
{
constexpr float twoPi = 6.2831855f;
}

float spinGoal(float level, float shangtouRaw) noexcept
{
    return (((shangtouRaw / 100.0f) * 1.6f + 0.25f) * level + 0.04f) * 5.0f;
}

StageAnimation StageAnimation::frozenAt(const ShotConfig& shot) noexcept
{
    StageAnimation frozen;
    frozen.level = shot.level;
    frozen.spinAngle = shot.phaseDegrees * 0.017453292f;
    frozen.spinSpeed = spinGoal(shot.level, shot.shangtou);
    return frozen;
}

void StageAnimation::advance(float peakDb, float shangtouRaw) noexcept
{
    // The level rises at once and falls by 12 % of the gap a tick.
    const auto target = std::clamp((peakDb + 54.0f) / 48.0f, 0.0f, 1.0f);
    // A peak of -54 dB maps to 0, -30 to 0.5 and -6 to 1.
    if (target > level)
        level = target;
    else
        level += (target - level) * 0.12f;

    spinSpeed += (spinGoal(level, shangtouRaw) - spinSpeed) * 0.15f;

    spinAngle += spinSpeed * 0.2f;
    // One subtraction is enough: at the top goal of 9.45 a tick turns 1.89 radians, less than a
    // full turn.
    if (spinAngle > twoPi)
        spinAngle -= twoPi;

    flickerClock += 0.45f;
}

} // namespace tundra
