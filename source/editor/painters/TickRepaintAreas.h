#pragma once

#include "editor/painters/AnimatedLooks.h"
#include "editor/painters/StageAnimation.h"

#include <optional>

namespace tundra
{

// Which parts of the lamp and spinner areas a tick changes on screen. It remembers the looks
// it last sent for repainting and, each tick, names the areas of the elements whose looks
// differ, where they were and where they go: a changed lamp's glow, the spinner's body, its
// speed arcs at the last and the next angle, its shadow. Until it knows what the screen shows,
// it names all the lamps and all the spinner can reach.
//
// The renderer fills a shape cut by the right edge of its clip a little differently in the
// last column, so no area may end inside an element it does not repaint: areas never reach the
// knobs, and a lamp repainted with a lit neighbour on its right repaints that neighbour too.
class TickRepaintAreas
{
public:
    // The areas a tick repaints, in scene units, inside the spinner and lamp areas; the looks of
    // this animation and shangtou count as shown from now on.
    juce::RectangleList<int> next(const StageAnimation& animation, float shangtouRaw);
    // The lamps whose flicker a new shangtou changes, between ticks.
    juce::RectangleList<int> afterShangtouChange(const StageAnimation& animation, float shangtouRaw);

    // When areas may not have reached the screen (a resize cut them), the next tick repaints
    // both areas whole.
    void forget() noexcept
    {
        lamps.reset();
        spinner.reset();
    }

private:
    void addChangedLamps(juce::RectangleList<int>& areas, const LampLooks& now) const;
    void addChangedSpinner(juce::RectangleList<int>& areas, const SpinnerLook& now) const;

    std::optional<LampLooks> lamps;
    std::optional<SpinnerLook> spinner;
};

} // namespace tundra
