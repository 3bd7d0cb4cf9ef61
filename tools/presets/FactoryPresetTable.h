#pragma once

namespace tundra::presets
{

// resources/presets/factory-presets.json as the build found it (FactoryPresetTable.cpp.in).
extern const char* const factoryPresetTableJson;

} // namespace tundra::presets
