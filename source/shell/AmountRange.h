#pragma once

#include <juce_core/juce_core.h>

namespace tundra
{

// The range of both parameters, chazi and shangtou: 0 to 100 in steps of 0.1.
inline juce::NormalisableRange<float> amountRange()
{
    return {0.0f, 100.0f, 0.1f};
}

// What a knob shows of a value set on its parameter: the parameter stores the value snapped to
// its steps, and the knob reads it back through the normalised value.
struct AmountAsShown
{
    float raw = 0.0f; // the value the parameter stores
    float normalised = 0.0f;
    float value = 0.0f;
};

inline AmountAsShown amountAsShown(float value)
{
    const auto range = amountRange();
    const auto toNormalised = [&range](float v) { return range.convertTo0to1(range.snapToLegalValue(v)); };
    const auto fromNormalised = [&range](float n)
    { return range.snapToLegalValue(range.convertFrom0to1(juce::jlimit(0.0f, 1.0f, n))); };
    const auto stored = fromNormalised(toNormalised(value));
    const auto normalised = toNormalised(stored);
    return {stored, normalised, fromNormalised(normalised)};
}

} // namespace tundra
