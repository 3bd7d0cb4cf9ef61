#pragma once

#include <juce_graphics/juce_graphics.h>

namespace tundra::plot::palette
{

// The product's own colours, as the editor paints them.
inline const juce::Colour ink{0xff1d3461};
inline const juce::Colour red{0xffc9241c};
inline const juce::Colour brightRed{0xffe0251b};
inline const juce::Colour paper{0xfffcf8ec};
inline const juce::Colour gold{0xffffd23a};
inline const juce::Colour green{0xff17904f};

} // namespace tundra::plot::palette
