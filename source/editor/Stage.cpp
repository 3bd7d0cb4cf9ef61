#include "editor/Stage.h"

#include "editor/Palette.h"
#include "editor/StageGeometry.h"
#include "editor/StageLayers.h"
#include "editor/UiText.h"
#include "editor/WineRendering.h"

#include <cmath>

namespace tundra
{

namespace
{
constexpr float silentPeakDb = -120.0f;

juce::RangedAudioParameter& parameterOf(TundraProcessor& processor, const char* id)
{
    auto* parameter = processor.apvts.getParameter(id);
    jassert(parameter != nullptr);
    return *parameter;
}
} // namespace

Stage::Stage(TundraProcessor& p, const ShotConfig& shot)
    : processor(p), chaziKnob(parameterOf(p, "chazi"), uiText::utf8(uiText::chaziTitle), palette::chaziKnob),
      shangtouKnob(parameterOf(p, "shangtou"), uiText::utf8(uiText::shangtouTitle), palette::shangtouKnob)
{
    addAndMakeVisible(chaziKnob);
    addAndMakeVisible(shangtouKnob);
    chaziKnob.onChange = [this] { repaintWithin(stageGeometry::captionArea(false)); };
    shangtouKnob.onChange = [this] { repaintWithin(stageGeometry::captionArea(true)); };

    if (shot.enabled)
        animation = StageAnimation::frozenAt(shot);
    else
        startTimer(25);
}

Stage::~Stage() = default;

void Stage::resized()
{
    chaziKnob.setBounds(stageGeometry::knobArea(false));
    shangtouKnob.setBounds(stageGeometry::knobArea(true));
}

void Stage::repaintWithin(juce::Rectangle<int> area)
{
    area = area.getIntersection(getLocalBounds());
    if (!area.isEmpty())
        repaint(area);
}

void Stage::timerCallback()
{
    // The exchange takes the highest peak since the last tick and resets it, so none is lost.
    animation.advance(processor.inputPeakDb.exchange(silentPeakDb), processor.shangtouValue->load());

    // The animated layers' repaint areas cover all they draw, the spinner's shadow included:
    // the shadow changes with the speed and reaches below the spinner itself.
    repaintWithin(stageGeometry::spinnerBounds);
    repaintWithin(stageGeometry::lampBounds);
}

void Stage::paint(juce::Graphics& g)
{
    // Includes the display's scale and the snapshot transform.
    const auto scale = g.getInternalContext().getPhysicalPixelScaleFactor();
    if (backdrop.isNull() || std::abs(backdropScale - scale) > 0.001f)
    {
        backdropScale = scale;
        backdrop = renderBackdrop(scale, cachedImageType());
    }

    const StageView view{chaziKnob.getDisplayValue(), shangtouKnob.getDisplayValue(),
                         processor.shangtouValue->load(), animation};
    paintStageLayers(g, backdrop, getLocalBounds().toFloat(), spinnerShapes, view);
}

} // namespace tundra
