#pragma once

// The parameters' IDs: hosts automate them and saved states hold them under these names, so
// they never change. The shell's layout, the editor's knobs, the web module and the host program
// all name the parameters through these.
namespace tundra::parameterIds
{

inline constexpr const char* chazi = "chazi";
inline constexpr const char* shangtou = "shangtou";

} // namespace tundra::parameterIds
