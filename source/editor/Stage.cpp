#include "editor/Stage.h"

#include "editor/BackdropBlit.h"
#include "editor/StageGeometry.h"
#include "editor/StageLayers.h"
#include "editor/UiText.h"
#include "editor/WineRendering.h"

#include <cmath>

namespace tundra
{

namespace
{
constexpr float twoPi = 6.2831855f;
constexpr float silentPeakDb = -120.0f;

juce::RangedAudioParameter& parameterOf(TundraProcessor& processor, const char* id)
{
    auto* parameter = processor.apvts.getParameter(id);
    jassert(parameter != nullptr);
    return *parameter;
}
} // namespace

Stage::Stage(TundraProcessor& p, const ShotConfig& shot)
    : processor(p),
      chaziKnob(parameterOf(p, "chazi"), uiText::utf8(uiText::chaziTitle), juce::Colour(0xff1d3461)),
      shangtouKnob(parameterOf(p, "shangtou"), uiText::utf8(uiText::shangtouTitle), juce::Colour(0xffb8231c))
{
    addAndMakeVisible(chaziKnob);
    addAndMakeVisible(shangtouKnob);
    chaziKnob.onChange = [this] { repaintWithin(captionArea(false)); };
    shangtouKnob.onChange = [this] { repaintWithin(captionArea(true)); };

    if (shot.enabled)
    {
        level = shot.level;
        spinAngle = shot.phaseDegrees * 0.017453292f;
        spinSpeed = ((shot.shangtou * 1.6f / 100.0f + 0.25f) * level + 0.04f) * 5.0f;
    }
    else
    {
        startTimer(25);
    }
}

Stage::~Stage() = default;

juce::Rectangle<int> Stage::knobArea(bool right)
{
    return {right ? 462 : 88, 154, 230, 230};
}
juce::Rectangle<int> Stage::captionArea(bool right)
{
    return {right ? 462 : 88, 380, 230, 80};
}
// The animated layers' repaint areas cover all they draw, the spinner's shadow included:
// the shadow changes with the speed and reaches below the spinner itself.
juce::Rectangle<int> Stage::spinnerArea()
{
    return stageGeometry::spinnerBounds;
}
juce::Rectangle<int> Stage::lampArea()
{
    return stageGeometry::lampBounds;
}

void Stage::resized()
{
    chaziKnob.setBounds(knobArea(false));
    shangtouKnob.setBounds(knobArea(true));
}

void Stage::repaintWithin(juce::Rectangle<int> area)
{
    area = area.getIntersection(getLocalBounds());
    if (!area.isEmpty())
        repaint(area);
}

float Stage::shangtouRaw() const
{
    return processor.apvts.getRawParameterValue("shangtou")->load();
}

void Stage::timerCallback()
{
    // The exchange takes the highest peak since the last tick and resets it, so none is lost.
    const auto peak = processor.inputPeakDb.exchange(silentPeakDb);
    const auto target = juce::jlimit(0.0f, 1.0f, (peak + 54.0f) / 48.0f);
    if (target > level)
        level = target;
    else
        level += (target - level) * 0.12f;

    const auto s = shangtouRaw();
    const auto goal = (((s / 100.0f) * 1.6f + 0.25f) * level + 0.04f) * 5.0f;
    spinSpeed += (goal - spinSpeed) * 0.15f;

    spinAngle += spinSpeed * 0.2f;
    if (spinAngle > twoPi)
        spinAngle -= twoPi;

    flickerClock += 0.45f;

    repaintWithin(spinnerArea());
    repaintWithin(lampArea());
}

void Stage::paint(juce::Graphics& g)
{
    // Includes the display's scale and the snapshot transform.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (backdrop.isNull() || std::abs(backdropScale - scale) > 0.001f)
        renderBackdrop(scale);

    drawStretchedWithinClip(g, backdrop, getLocalBounds().toFloat());

    paintKnobCaption(g, false);
    paintKnobCaption(g, true);
    paintLamps(g);
    paintSpinner(g);
}

void Stage::renderBackdrop(float scale)
{
    backdropScale = scale;
    backdrop = juce::Image(juce::Image::ARGB, juce::roundToInt(780.0f * scale),
                           juce::roundToInt(520.0f * scale), true, cachedImageType());
    juce::Graphics g(backdrop);
    g.addTransform(juce::AffineTransform::scale(scale));
    paintBackdrop(g);
}

void Stage::paintBackdrop(juce::Graphics& g)
{
    paintBackdropLayers(g);
}

void Stage::paintKnobCaption(juce::Graphics& g, bool right)
{
    const auto& knob = right ? shangtouKnob : chaziKnob;
    const auto value = knob.getDisplayValue();
    const auto caption = right ? shangtouCaption(value) : chaziCaption(value);
    paintKnobCaptionLayer(g, (float) knobArea(right).getX(), knob.getTitle(), caption, value);
}

void Stage::paintLamps(juce::Graphics& g)
{
    paintLampsLayer(g, level, shangtouRaw(), flickerClock);
}

void Stage::paintSpinner(juce::Graphics& g)
{
    paintSpinnerLayer(g, spinnerShapes, spinAngle, spinSpeed);
}

} // namespace tundra
