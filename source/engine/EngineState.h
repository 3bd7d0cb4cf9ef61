#pragma once

#include <cstdint>
#include <vector>

namespace tundra
{

// The followers' powers at rest, above 0 so that their first ratio is defined.
inline constexpr float powerAtRest = 1e-9f;
// Every preparation starts the random source here, so the wander repeats the same way.
inline constexpr std::uint32_t randomSeed = 0x1234567u;

// The two integrator memories of one channel of one state-variable filter.
struct SvfState
{
    float s1 = 0.0f;
    float s2 = 0.0f;
};

// One state-variable filter of the engine: its prewarped frequency g, derived from the sample
// rate, and the memories of each channel.
struct SvfFilter
{
    float g = 0.0f;
    SvfState channels[2];
};

// Every coefficient, memory, delay line, follower and the random source of the effect.
// Per-channel state always exists for two channels, whatever numChannels says.
struct EngineState
{
    double sampleRate = 48000.0;
    int numChannels = 2;

    SvfFilter lowShelf;
    SvfFilter bell1k;
    SvfFilter bell2k9;
    SvfFilter highShelf;
    SvfFilter echoBand;
    SvfFilter echoLow;

    float dcLastOut[2] = {0.0f, 0.0f};
    float dcLastIn[2] = {0.0f, 0.0f};

    std::vector<float> wobbleLine[2];
    std::vector<float> echoLine[2];
    float echoDelay[2] = {0.0f, 0.0f};
    int wobbleLength = 16;
    int echoLength = 16;
    int wobbleWrite = 0;
    int echoWrite = 0;

    float powerCoef = 0.0f;
    float makeupCoef = 0.0f;
    float inputPower = powerAtRest;
    float outputPower = powerAtRest;
    float makeupGain = 1.0f;

    float envAttackCoef = 0.0f;
    float envReleaseCoef = 0.0f;
    float envelope = 0.0f;

    double lfoPhase = 0.0;
    float wanderValue = 0.0f;
    float wanderTarget = 0.0f;
    float wanderCoef = 0.0f;
    int wanderCountdown = 0;
    std::uint32_t randomState = randomSeed;
};

// Derives the coefficients, line lengths and time constants from the sample rate, sizes
// the lines for two channels and clears all audio history.
void prepareEngineState(EngineState& state, double sampleRate);

} // namespace tundra
