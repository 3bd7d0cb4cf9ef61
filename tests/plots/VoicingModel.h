#pragma once

namespace tundra::testing
{

// Gain in dB of the four voicing filters in series at a chazi amount (0..1): the low shelf,
// the two bells and the high shelf, each the analog prototype of its state-variable response
// mapped by the bilinear transform with its prewarped coefficient.
double voicingModelDb(double amount, double frequency, double sampleRate);

} // namespace tundra::testing
