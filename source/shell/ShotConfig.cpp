#include "shell/ShotConfig.h"

#include <algorithm>
#include <cmath>

namespace tundra
{

namespace
{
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

    config.chazi = std::clamp(piece(0), 0.0f, 100.0f);
    config.shangtou = std::clamp(piece(1), 0.0f, 100.0f);
    config.level = std::clamp(piece(2), 0.0f, 1.0f);
    const auto phase = piece(3);
    config.phaseDegrees = std::isfinite(phase) ? phase : 0.0f;

    if (shotScale.isNotEmpty())
        config.scale = std::clamp(readNumber(shotScale, 1.0f), 1.0f, 4.0f);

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
