#include "editor/TundraEditor.h"

#include "editor/WineRendering.h"

namespace tundra
{

TundraEditor::TundraEditor(TundraProcessor& p) : TundraEditor(p, getShotConfig()) {}

TundraEditor::TundraEditor(TundraProcessor& p, const ShotConfig& shot)
    : juce::AudioProcessorEditor(p), stage(p, shot)
{
    setOpaque(true);
    addAndMakeVisible(stage);
    // The stage keeps its scene-unit bounds; the transform alone enlarges it.
    stage.setBounds(0, 0, 780, 520);
    const auto scale = shot.enabled ? shot.scale : 1.0f;
    stage.setTransform(juce::AffineTransform::scale(scale));
    setSize(juce::roundToInt(780.0f * scale), juce::roundToInt(520.0f * scale));
}

TundraEditor::~TundraEditor() = default;

// Shows only where a scaled stage leaves a rounding sliver uncovered.
void TundraEditor::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xffc8161d));
}

// Called when the host puts the editor into its window, which then has a peer.
void TundraEditor::parentHierarchyChanged()
{
    useSoftwareRendererUnderWine(*this);
}

juce::AudioProcessorEditor* TundraProcessor::createEditor()
{
    return new TundraEditor(*this);
}

} // namespace tundra
