#include "shell/ShotConfig.h"

#include <cmath>

namespace tundra
{

namespace
{
// Below the lower bound gives the lower bound, otherwise the smaller of value and upper.
float limit(float lower, float upper, float value)
{
    return value < lower ? lower : juce::jmin(value, upper);
}

// The number reader also accepts "inf" and "nan"; a not-a-number reading counts as the
// fallback so that no field is ever NaN.
float readNumber(const juce::String& text, float fallback)
{
    const auto value = text.trim().getFloatValue();
    return std::isnan(value) ? fallback : value;
}
} // namespace

ShotConfig parseShotConfig(const juce::String& shot, const juce::String& shotScale)
{
    ShotConfig config;
    if (shot.isEmpty())
        return config;

    config.enabled = true;

    const auto pieces = juce::StringArray::fromTokens(shot, ",", "");
    const auto piece = [&pieces](int index) { return readNumber(pieces[index], 0.0f); };

    config.chazi = limit(0.0f, 100.0f, piece(0));
    config.shangtou = limit(0.0f, 100.0f, piece(1));
    config.level = limit(0.0f, 1.0f, piece(2));
    const auto phase = piece(3);
    config.phaseDegrees = std::isfinite(phase) ? phase : 0.0f;

    if (shotScale.isNotEmpty())
        config.scale = limit(1.0f, 4.0f, readNumber(shotScale, 1.0f));

    return config;
}

const ShotConfig& getShotConfig()
{
    // A function-local static is initialised exactly once; concurrent first callers wait.
    static const ShotConfig config =
        parseShotConfig(juce::SystemStats::getEnvironmentVariable("TUNDRA_SHOT", {}),
                        juce::SystemStats::getEnvironmentVariable("TUNDRA_SHOT_SCALE", {}));
    return config;
}

} // namespace tundra
