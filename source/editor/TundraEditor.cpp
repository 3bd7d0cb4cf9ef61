#include "editor/TundraEditor.h"

namespace tundra
{

TundraEditor::TundraEditor(TundraProcessor& p) : juce::AudioProcessorEditor(p)
{
    setOpaque(true);
    setSize(780, 520);
}

TundraEditor::~TundraEditor() = default;

void TundraEditor::paint(juce::Graphics& g) { g.fillAll(juce::Colour(0xffc8161d)); }

juce::AudioProcessorEditor* TundraProcessor::createEditor() { return new TundraEditor(*this); }

} // namespace tundra
