#pragma once

// The values that make the effect sound as it does, each named once with its unit. To change the
// sound, change them here; the chains hold only the arithmetic. A value "at full" is the one at
// amount 1 (parameter 100) and scales with the amount.
namespace tundra::sound
{

// Amount per parameter unit: the parameters run 0..100, the chains work with amounts 0..1.
inline constexpr float amountPerParameterUnit = 0.01f;
// Seconds a parameter change takes to reach the chains: long enough that a jump does not click.
inline constexpr double parameterRampSeconds = 0.05;

// The character chain (chazi): a voicing curve of two shelves and two bells, a biased
// saturation and a loudness compensation.

// Low shelf, Hz and dB at full: the chest of the voice, thinned so the rasp is not muddy.
inline constexpr float lowShelfHz = 220.0f;
inline constexpr float lowShelfDbAtFull = -9.0f;
// 1 kHz bell, Hz, dB at full and Q: the nasal middle pushed forward, broad enough not to ring.
inline constexpr float bell1kHz = 1000.0f;
inline constexpr float bell1kDbAtFull = 9.0f;
inline constexpr float bell1kQ = 1.3f;
// 2.9 kHz bell, Hz, dB at full and Q: the most boost goes where the ear is keenest.
inline constexpr float bell2k9Hz = 2900.0f;
inline constexpr float bell2k9DbAtFull = 11.0f;
inline constexpr float bell2k9Q = 1.4f;
// High shelf, Hz and dB at full: the air cut, so the saturation's harmonics do not hiss.
inline constexpr float highShelfHz = 5500.0f;
inline constexpr float highShelfDbAtFull = -10.0f;
// Q of both shelves: a gentle slope without a bump.
inline constexpr float shelfQ = 0.7f;
// Saturation drive, dB at full, rising with the amount squared: little grit until well up.
inline constexpr float driveDbAtFull = 20.0f;
// Offset before the tanh at full, in full-scale units: an asymmetric curve, even harmonics.
inline constexpr float saturationBiasAtFull = 0.35f;
// Share of the saturated signal per unit of amount: all of it from amount 1/1.4.
inline constexpr float saturationMixPerAmount = 1.4f;
// DC blocker pole, per sample at any rate: takes out the bias's offset (about 4 Hz at 48 kHz).
inline constexpr float dcBlockerPole = 0.9995f;
// Seconds over which the loudness before and after is compared: about a syllable.
inline constexpr float powerFollowerSeconds = 0.25f;
// Seconds the make-up gain takes to follow: quick enough to hold the level, slow enough not to pump.
inline constexpr float makeupSmoothingSeconds = 0.05f;
// Make-up gain limits (12 dB either way): the compensation never more than evens out the voicing.
inline constexpr float makeupGainMin = 0.25f;
inline constexpr float makeupGainMax = 4.0f;
// Powers (sums of squares) below which the ratio of the two means nothing and the gain holds.
inline constexpr float silentInputPower = 1e-7f;
inline constexpr float silentOutputPower = 1e-10f;

// The wobble-and-echo chain (shangtou): a delay swept by a wandering sine, and a dark slap echo.

// Seconds of the sweep's largest depth before the loudness adds to it: a pitch wobble, not a chorus.
inline constexpr float wobbleDepthSeconds = 0.0026f;
// Exponent of the amount in the depth: the wobble starts gently.
inline constexpr float wobbleDepthExponent = 1.2f;
// Shares of the depth at -45 dBFS and added up to -10 dBFS: a louder voice wobbles more.
inline constexpr float wobbleDepthQuiet = 0.7f;
inline constexpr float wobbleDepthPerLoudness = 0.45f;
// Seconds the loudness envelope takes to rise and to fall: it catches an onset, lets go slowly.
inline constexpr float envelopeAttackSeconds = 0.01f;
inline constexpr float envelopeReleaseSeconds = 0.2f;
// dBFS where the loudness figure starts, and dB above it where it is full (-10 dBFS).
inline constexpr float loudnessFloorDb = -45.0f;
inline constexpr float loudnessRangeDb = 35.0f;
// Hz of the sweep, and Hz it wanders either side: a singer's vibrato that never sounds mechanical.
inline constexpr float lfoHz = 6.0f;
inline constexpr float lfoWanderHz = 0.45f;
// Seconds between the wander's random targets, and seconds its rate takes to glide to one.
inline constexpr double wanderIntervalSeconds = 0.12;
inline constexpr float wanderSmoothingSeconds = 0.35f;
// Seconds of the echo, left and right: a slap, later on the right so the repeats spread apart.
inline constexpr double leftEchoSeconds = 0.133;
inline constexpr double rightEchoSeconds = 0.151;
// Echo band-pass, Hz and Q: the repeats keep the voice's middle; its peak of 0.9 keeps the loop below 1.
inline constexpr float echoBandHz = 1300.0f;
inline constexpr float echoBandQ = 0.9f;
// Echo low-pass, Hz and Q (flat, Butterworth): each repeat darker than the last.
inline constexpr float echoLowHz = 4200.0f;
inline constexpr float echoLowQ = 0.7071f;
// Feedback into the echo line at full: each repeat at most about 0.38 of the one before.
inline constexpr float echoSendAtFull = 0.42f;
// Echo level in the output at full, along a smoothstep of the amount: it comes in late.
inline constexpr float echoMixAtFull = 0.55f;

// The soft clip at the end, in full-scale units: untouched below the threshold, then a knee that
// ends at threshold plus knee (0.98), so the output never reaches full scale.
inline constexpr float softClipThreshold = 0.85f;
inline constexpr float softClipKnee = 0.13f;

} // namespace tundra::sound
