#pragma once

// How far the knob's gestures move its value: the plug-in's knob and the web edition's page both
// take them from here.
namespace tundra::knobGestures
{

// Normalised value per scene unit dragged, rightwards and upwards adding up: the whole range in
// 220 units, or 2000 with Shift.
inline constexpr float dragRate = 0.0045454544f;
inline constexpr float fineDragRate = 0.0005f;
// Parameter units per wheel event, whatever its size, or with Shift.
inline constexpr float wheelStep = 4.0f;
inline constexpr float fineWheelStep = 0.5f;

} // namespace tundra::knobGestures
