#include "editor/components/Stage.h"

#include "editor/components/WineRendering.h"
#include "editor/painters/Palette.h"
#include "editor/painters/StageGeometry.h"
#include "editor/painters/UiText.h"
#include "shell/ParameterIds.h"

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
    : processor(p),
      chaziKnob(parameterOf(p, parameterIds::chazi), uiText::utf8(uiText::chaziTitle), palette::chaziKnob),
      shangtouKnob(parameterOf(p, parameterIds::shangtou), uiText::utf8(uiText::shangtouTitle),
                   palette::shangtouKnob)
{
    addAndMakeVisible(chaziKnob);
    addAndMakeVisible(shangtouKnob);
    chaziKnob.onChange = [this] { repaintWithin(stageGeometry::captionArea(stageGeometry::Knob::chazi)); };
    shangtouKnob.onChange = [this]
    {
        repaintWithin(stageGeometry::captionArea(stageGeometry::Knob::shangtou));
        // The lamps flicker with shangtou: those that change are repainted at once, so that no
        // paint shows some lamps with the new value and others with the old. The raw value may
        // not have followed the parameter yet when its listeners are told.
        lampShangtouRaw = shangtouKnob.getDisplayValue();
        repaintWithin(tickAreas.afterShangtouChange(animation, lampShangtouRaw));
    };

    if (shot.enabled)
        animation = StageAnimation::frozenAt(shot);
    else
        startTimer(25);
}

Stage::~Stage() = default;

void Stage::resized()
{
    chaziKnob.setBounds(stageGeometry::knobArea(stageGeometry::Knob::chazi));
    shangtouKnob.setBounds(stageGeometry::knobArea(stageGeometry::Knob::shangtou));
    // Areas sent before were cut to the old bounds.
    tickAreas.forget();
}

void Stage::repaintWithin(juce::Rectangle<int> area)
{
    area = area.getIntersection(getLocalBounds());
    if (!area.isEmpty())
        repaint(area);
}

void Stage::repaintWithin(const juce::RectangleList<int>& areas)
{
    for (const auto& area : areas)
        repaintWithin(area);
}

void Stage::timerCallback()
{
    // The exchange takes the highest peak since the last tick and resets it, so none is lost.
    lampShangtouRaw = processor.shangtouValue->load();
    animation.advance(processor.inputPeakDb.exchange(silentPeakDb), lampShangtouRaw);

    // Only where a lamp or a part of the spinner changes, inside the animated layers' areas.
    repaintWithin(tickAreas.next(animation, lampShangtouRaw));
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

    const StageView view{chaziKnob.getDisplayValue(), shangtouKnob.getDisplayValue(), lampShangtouRaw,
                         animation};
    // The knobs are children that paint themselves.
    scene::paintScene(g, backdrop, sceneCaches, view, std::nullopt);
}

} // namespace tundra
