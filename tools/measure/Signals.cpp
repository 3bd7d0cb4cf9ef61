/*
 * Generates the test signals and measures levels on a scale where a sine reads its peak.
 */
#include "measure/Signals.h"

#include <cmath>

namespace tundra::measure
{

juce::AudioBuffer<float> gaussianNoise(int length, double rms)
{
    // The fixed seed makes each call with the same arguments return the same noise.
    juce::Random random(20240611);
    juce::AudioBuffer<float> noise(1, length);
    for (int i = 0; i < length; ++i)
    {
        // Box-Muller: a Gaussian spectrum-flat signal whose peaks stay near 4 x rms.
        const auto u = 1.0 - random.nextDouble();
        const auto v = random.nextDouble();
        // nextDouble stays below 1, so u is never 0 and the logarithm is finite.
        noise.setSample(0, i, (float) (rms * std::sqrt(-2.0 * std::log(u)) * std::cos(2.0 * M_PI * v)));
    }
    return noise;
}

juce::AudioBuffer<float> sine(int length, double frequency, double sampleRate, double amplitude)
{
    juce::AudioBuffer<float> tone(1, length);
    for (int i = 0; i < length; ++i)
        tone.setSample(0, i, (float) (amplitude * std::sin(2.0 * M_PI * frequency * i / sampleRate)));
    return tone;
}

double levelDb(const float* samples, int count)
{
    double sum = 0.0;
    for (int i = 0; i < count; ++i)
        sum += (double) samples[i] * samples[i];
    // Twice the mean square of a sine is its squared peak, so amplitude 0.5 reads about -6 dB.
    // Silence reads -240 dB.
    return 10.0 * std::log10(juce::jmax(1e-24, 2.0 * sum / juce::jmax(1, count)));
}

} // namespace tundra::measure
