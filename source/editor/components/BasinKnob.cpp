#include "editor/components/BasinKnob.h"

#include "editor/painters/BasinKnobPainter.h"
#include "editor/painters/KnobGestures.h"

#include <cmath>

namespace tundra
{

BasinKnob::BasinKnob(juce::RangedAudioParameter& p, const juce::String& title, juce::Colour colour)
    : parameter(p), knobColour(colour), attachment(p, [this](float) { valueReported(); })
{
    setTitle(title);
    // The value box changes colour on hover and press.
    setRepaintsOnMouseActivity(true);
    setMouseCursor(juce::MouseCursor::UpDownResizeCursor);
    attachment.sendInitialUpdate();
}

BasinKnob::~BasinKnob() = default;

// The attachment's callback, on the message thread; the value itself is read when painting.
void BasinKnob::valueReported()
{
    repaint();
    if (onChange)
        onChange();
}

float BasinKnob::getDisplayValue() const
{
    return parameter.convertFrom0to1(parameter.getValue());
}

void BasinKnob::mouseDown(const juce::MouseEvent& event)
{
    // Re-read on every press so that a drag continues from an automated value.
    dragValue = parameter.getValue();
    lastDragPosition = event.position;
    attachment.beginGesture();
    dragging = true;
}

void BasinKnob::mouseDrag(const juce::MouseEvent& event)
{
    if (!dragging)
        return;

    const auto delta = (event.position.x - lastDragPosition.x) - (event.position.y - lastDragPosition.y);
    lastDragPosition = event.position;
    const auto rate = event.mods.isShiftDown() ? knobGestures::fineDragRate : knobGestures::dragRate;
    // Clamped at every event, so a return from past an end takes effect at once.
    dragValue = juce::jlimit(0.0f, 1.0f, dragValue + delta * rate);
    attachment.setValueAsPartOfGesture(parameter.convertFrom0to1(dragValue));
}

void BasinKnob::mouseUp(const juce::MouseEvent&)
{
    if (dragging)
        attachment.endGesture();
    dragging = false;
}

void BasinKnob::mouseDoubleClick(const juce::MouseEvent&)
{
    attachment.setValueAsCompleteGesture(0.0f);
}

void BasinKnob::mouseWheelMove(const juce::MouseEvent& event, const juce::MouseWheelDetails& wheel)
{
    if (juce::exactlyEqual(wheel.deltaY, 0.0f))
        return;

    const auto step = event.mods.isShiftDown() ? knobGestures::fineWheelStep : knobGestures::wheelStep;
    // Only the sign counts: every wheel event is exactly one step.
    auto direction = wheel.deltaY >= 0.0f ? 1.0f : -1.0f;
    if (wheel.isReversed)
        direction = -direction;

    attachment.setValueAsCompleteGesture(juce::jlimit(0.0f, 100.0f, getDisplayValue() + direction * step));
}

bool BasinKnob::hitTest(int x, int y)
{
    // The radius follows the width only; corners fall through to the stage.
    const auto radius = (float) getWidth() / 2.0f;
    return std::hypot(radius - (float) x, (float) getHeight() / 2.0f - (float) y) < radius;
}

void BasinKnob::paint(juce::Graphics& g)
{
    paintBasinKnob(g, dialArcs, (float) getWidth(), (float) getHeight(), parameter.getValue(),
                   getDisplayValue(), knobColour, isMouseOverOrDragging());
}

} // namespace tundra
