#include "shell/TundraProcessor.h"

// The VST3 layer calls this once per component instance and owns the result.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new tundra::TundraProcessor();
}
