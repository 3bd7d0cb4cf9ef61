#include "module/PlainHosted.h"

namespace
{
using PlainHost = tundra::test::PlainHosted;

// Hosts that keep a VST3 parameter in its plain units (Ardour keeps its controls and automation
// lanes so, and saves them in its sessions) get the plain value the controller converts to. It
// stays the normalised one: reported as 0..100 instead, every lane saved so far would be read on
// a scale a hundred times larger and shrink to its first hundredth.
TEST_F(PlainHost, PlainValuesStayTheNormalisedOnesThatSavedAutomationHolds)
{
    for (const auto* title : {"Chazi", "Shangtou"})
    {
        const auto id = idOf(title);
        for (const auto value : {0.0, 0.35, 1.0})
        {
            EXPECT_DOUBLE_EQ(plugin->controller().normalizedParamToPlain(id, value), value) << title;
            EXPECT_DOUBLE_EQ(plugin->controller().plainParamToNormalized(id, value), value) << title;
        }
    }
}

} // namespace
