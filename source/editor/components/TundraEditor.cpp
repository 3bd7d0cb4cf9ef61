#include "editor/components/TundraEditor.h"

#include "editor/components/WineRendering.h"
#include "editor/painters/Palette.h"
#include "editor/painters/StageGeometry.h"

namespace tundra
{

TundraEditor::TundraEditor(TundraProcessor& p) : TundraEditor(p, getShotConfig()) {}

TundraEditor::TundraEditor(TundraProcessor& p, const ShotConfig& shot)
    : juce::AudioProcessorEditor(p), stage(p, shot)
{
    setOpaque(true);
    addAndMakeVisible(stage);
    // The stage keeps its scene-unit bounds; the transform alone enlarges it.
    stage.setBounds(stageGeometry::canvas);
    const auto scale = shot.enabled ? shot.scale : 1.0f;
    stage.setTransform(juce::AffineTransform::scale(scale));
    setSize(juce::roundToInt((float) stageGeometry::canvasWidth * scale),
            juce::roundToInt((float) stageGeometry::canvasHeight * scale));
}

TundraEditor::~TundraEditor() = default;

// Shows only where a scaled stage leaves a rounding sliver uncovered.
void TundraEditor::paint(juce::Graphics& g)
{
    g.fillAll(palette::clothRed);
}

// Called when the host puts the editor into its window, which then has a peer.
void TundraEditor::parentHierarchyChanged()
{
    useSoftwareRendererUnderWine(*this);
}

// The processor's one member defined here: the editor needs the processor (parameters, input
// level), so the shell names no editor type and the includes run one way.
juce::AudioProcessorEditor* TundraProcessor::createEditor()
{
    return new TundraEditor(*this);
}

} // namespace tundra
