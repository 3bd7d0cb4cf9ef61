#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours that more than one painter uses, named for what they paint. A colour that only
// one painter uses stays with that painter.
namespace tundra::palette
{

// The dark blue ink: the panel's frame, the subtitle, the knobs' scales and the speed arcs.
inline const juce::Colour ink{0xff1d3461};
// The knobs' own colours; the chazi knob is drawn in the ink.
inline const juce::Colour chaziKnob = ink;
inline const juce::Colour shangtouKnob{0xffb8231c};

// The red of the panel's two rules and of a caption tag at low values.
inline const juce::Colour ruleRed{0xffc9241c};
// The cloth's red, also shown where a scaled stage leaves a sliver of the window uncovered.
inline const juce::Colour clothRed{0xffc8161d};
// The lamp wire and the lamps' caps.
inline const juce::Colour wire{0xff2b3a2a};
// The knobs' labels and the hints.
inline const juce::Colour labelText{0xff2a2320};

// Leaves on the cloth and beside the knobs' flowers; the green also paints the spinner's inner
// octagon and every other rim dot.
inline const juce::Colour leafGreen{0xff17904f};
inline const juce::Colour leafTeal{0xff1f8f9a};
// The spinner's rim, centre dot and the other rim dots.
inline const juce::Colour spinnerYellow{0xffffd23a};
// The knobs' lit scale ticks and highlighted values.
inline const juce::Colour knobHighlight{0xffe0251b};
// The paper panel's light top edge, also the charts' background.
inline const juce::Colour paperTop{0xfffcf8ec};
// The hearts of the peonies and of the knobs' flowers.
inline const juce::Colour flowerHeart{0xfff7c43a};

} // namespace tundra::palette
