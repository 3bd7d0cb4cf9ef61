#pragma once

#include <complex>

namespace tundra::test
{

// The voicing filters at a chazi amount (0..1), each the analog prototype of its
// state-variable response mapped by the bilinear transform with its prewarped coefficient.
// Before the saturation: the low shelf and the two bells.
std::complex<double> preSaturationResponse(double amount, double frequency, double sampleRate);
// After it: the high shelf.
std::complex<double> postSaturationResponse(double amount, double frequency, double sampleRate);

// Gain in dB of the four filters in series.
double voicingModelDb(double amount, double frequency, double sampleRate);

} // namespace tundra::test
