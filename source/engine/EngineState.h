#pragma once

#include <cstdint>
#include <vector>

namespace tundra
{

// The wobble's largest depth before the loudness adds to it; the wobble line holds 1.6 times it.
inline constexpr float wobbleDepthSeconds = 0.0026f;

// The two integrator memories of one channel of one state-variable filter.
struct SvfState
{
    float s1 = 0.0f;
    float s2 = 0.0f;
};

// Every coefficient, memory, delay line, follower and the random source of the effect.
// Per-channel state always exists for two channels, whatever numChannels says.
struct EngineState
{
    double sampleRate = 48000.0;
    int numChannels = 2;

    float gLowShelf = 0.0f;
    float gBell1k = 0.0f;
    float gBell2k9 = 0.0f;
    float gHighShelf = 0.0f;
    float gEchoBand = 0.0f;
    float gEchoLow = 0.0f;

    SvfState lowShelf[2];
    SvfState bell1k[2];
    SvfState bell2k9[2];
    SvfState highShelf[2];
    SvfState echoBand[2];
    SvfState echoLow[2];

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
    float inputPower = 1e-9f;
    float outputPower = 1e-9f;
    float makeupGain = 1.0f;

    float envAttackCoef = 0.0f;
    float envReleaseCoef = 0.0f;
    float envelope = 0.0f;

    double lfoPhase = 0.0;
    float wanderValue = 0.0f;
    float wanderTarget = 0.0f;
    float wanderCoef = 0.0f;
    int wanderCountdown = 0;
    std::uint32_t randomState = 0x1234567u;
};

// Derives the coefficients, line lengths and time constants from the sample rate, sizes
// the lines for two channels and clears all audio history.
void prepareEngineState(EngineState& state, double sampleRate);

} // namespace tundra
