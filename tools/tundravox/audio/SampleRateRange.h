#pragma once

namespace tundra::cli
{

// The sample rates the plug-in is tested at, for inputs and --rate alike.
constexpr double lowestRate = 8000.0, highestRate = 384000.0;

} // namespace tundra::cli
