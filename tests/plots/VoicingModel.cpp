/*
 * Computes the voicing filters' complex responses from formulas, giving the plot tests a reference
 * that runs no audio. A frequency is turned into the filter variable s, each shelf or bell
 * evaluates its transfer function there, and filters in series are multiplied.
 */
#include "plots/VoicingModel.h"

#include <cmath>
#include <complex>

namespace tundra::test
{

namespace
{
using Complex = std::complex<double>;

// The square root of the linear gain, so a * a is the full gain: -9 dB gives about 0.596, and its
// square 0.355 is -9 dB again.
double amplitude(double gainDb)
{
    return std::pow(10.0, gainDb / 40.0);
}

// The trapezoidal filter's frequency variable: s = j tan(w / 2) / g.
Complex normalisedS(double frequency, double sampleRate, double g)
{
    return {0.0, std::tan(M_PI * frequency / sampleRate) / g};
}

// At the corner itself s becomes j when this is used as g. The corner has to lie below half the
// sample rate.
double prewarped(double cornerHz, double sampleRate)
{
    return std::tan(M_PI * cornerHz / sampleRate);
}

// At s = 0 the gain is a * a; far above the corner it tends to 1.
Complex lowShelf(double cornerHz, double gainDb, double q, double frequency, double sampleRate)
{
    const auto a = amplitude(gainDb), k = 1.0 / q;
    const auto s = normalisedS(frequency, sampleRate, prewarped(cornerHz, sampleRate) / std::sqrt(a));
    return (s * s + k * a * s + a * a) / (s * s + k * s + 1.0);
}

// At the centre s * s + 1 vanishes, leaving exactly a * a.
Complex bell(double centreHz, double gainDb, double q, double frequency, double sampleRate)
{
    const auto a = amplitude(gainDb), k = 1.0 / (q * a);
    const auto s = normalisedS(frequency, sampleRate, prewarped(centreHz, sampleRate));
    return (s * s + k * a * a * s + 1.0) / (s * s + k * s + 1.0);
}

Complex highShelf(double cornerHz, double gainDb, double q, double frequency, double sampleRate)
{
    const auto a = amplitude(gainDb), k = 1.0 / q;
    const auto s = normalisedS(frequency, sampleRate, prewarped(cornerHz, sampleRate) * std::sqrt(a));
    return (a * a * s * s + k * a * s + 1.0) / (s * s + k * s + 1.0);
}
} // namespace

std::complex<double> preSaturationResponse(double amount, double frequency, double sampleRate)
{
    return lowShelf(220.0, -9.0 * amount, 0.7, frequency, sampleRate) *
           bell(1000.0, 9.0 * amount, 1.3, frequency, sampleRate) *
           bell(2900.0, 11.0 * amount, 1.4, frequency, sampleRate);
}

std::complex<double> postSaturationResponse(double amount, double frequency, double sampleRate)
{
    return highShelf(5500.0, -10.0 * amount, 0.7, frequency, sampleRate);
}

double voicingModelDb(double amount, double frequency, double sampleRate)
{
    const auto response = preSaturationResponse(amount, frequency, sampleRate) *
                          postSaturationResponse(amount, frequency, sampleRate);
    return 20.0 * std::log10(std::abs(response));
}

} // namespace tundra::test
