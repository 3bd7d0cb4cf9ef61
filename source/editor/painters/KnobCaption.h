#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra
{

juce::String chaziCaption(float value);
juce::String shangtouCaption(float value);

// Label and caption tag in the caption area under a knob.
void paintKnobCaptionLayer(juce::Graphics& g, juce::Rectangle<float> area, const juce::String& title,
                           const juce::String& caption, float value);

} // namespace tundra
