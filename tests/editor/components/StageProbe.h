#pragma once

#include "editor/Stage.h"

namespace tundra
{

// The stage's own view for tests: drive a tick without a timer and read or preset the
// animation values that the painters receive.
struct StageProbe
{
    struct Animation
    {
        float level = 0.0f;
        float spinAngle = 0.0f;
        float spinSpeed = 0.0f;
        float flickerClock = 0.0f;
    };

    static void tick(Stage& stage) { stage.timerCallback(); }
    static bool timerRunning(const Stage& stage) { return stage.isTimerRunning(); }
    static const juce::Image& backdrop(const Stage& stage) { return stage.backdrop; }
    static float backdropScale(const Stage& stage) { return stage.backdropScale; }

    static Animation animation(const Stage& stage)
    {
        return {stage.level, stage.spinAngle, stage.spinSpeed, stage.flickerClock};
    }

    static void setAnimation(Stage& stage, const Animation& values)
    {
        stage.level = values.level;
        stage.spinAngle = values.spinAngle;
        stage.spinSpeed = values.spinSpeed;
        stage.flickerClock = values.flickerClock;
    }
};

} // namespace tundra
