/*
 * Checks the state-variable filter and the shelves and bells built on it, first through identities
 * at unity amplitude, at DC and on one impulse, then by frequency response. For the response, a
 * probe pairs a filter step using the engine's coefficients with an independently written mix of
 * input, band and low outputs. The analytic gain of that mix is first checked against hand-set
 * decibel figures, and then serves as the yardstick for the gain measured by running sines through
 * the step.
 */
#include "EngineTestSupport.h"
#include "engine/CharacterChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <functional>
#include <random>

namespace tundra::test
{
namespace
{

// The damping k = 1/Q for a Q of 0.7. The shelf factories take k, whereas makeBell takes Q and
// works out its own k.
constexpr float shelfK = 1.0f / 0.7f;

// At amplitude 1 the output must be the input exactly, yet the filter must go on running
// underneath. A step that skipped its work at unity would leave stale memories and fail the
// comparison with the plain filter.
TEST(SvfResponses, AtUnityAmplitudeReturnTheInputWhileTheMemoriesFollowIt)
{
    const float g0 = 0.3f;
    const auto lowShelf = makeLowShelf(g0, shelfK, 1.0f);
    const auto bell = makeBell(g0, 1.3f, 1.0f);
    const auto highShelf = makeHighShelf(g0, shelfK, 1.0f);

    std::mt19937 random(7);
    std::uniform_real_distribution<float> sample(-1.0f, 1.0f);
    // One plain shelf memory serves both shelves, since their opposite shifts of g by the root of
    // the amplitude vanish at 1.
    SvfState low, peak, high, plainShelf, plainBell;
    for (int i = 0; i < 1000; ++i)
    {
        const float x = sample(random);
        ASSERT_EQ(lowShelfStep(x, lowShelf, low), x);
        ASSERT_EQ(bellStep(x, bell, peak), x);
        ASSERT_EQ(highShelfStep(x, highShelf, high), x);
        svfStep(x, g0, shelfK, plainShelf);
        svfStep(x, g0, 1.0f / 1.3f, plainBell);
    }
    // Without this check, memories that never left zero could pass the comparisons below.
    EXPECT_NE(low.s1, 0.0f);
    EXPECT_EQ(std::memcmp(&low, &plainShelf, sizeof low), 0);
    EXPECT_EQ(std::memcmp(&high, &plainShelf, sizeof high), 0);
    EXPECT_EQ(std::memcmp(&peak, &plainBell, sizeof peak), 0);
}

// At DC the low output equals the input and the band output is 0. The low shelf therefore scales
// by amplitude squared, 1.6 * 1.6 * 0.5 = 1.28, while the bell and the high shelf give back 0.5.
TEST(SvfResponses, ConstantInputSettlesToLowPassOnlyAndShelvesScaleDcAsDesigned)
{
    const float g0 = 0.1f;
    const float amplitude = 1.6f;
    const auto lowShelf = makeLowShelf(g0, shelfK, amplitude);
    const auto bell = makeBell(g0, 1.3f, amplitude);
    const auto highShelf = makeHighShelf(g0, shelfK, amplitude);
    SvfState plain, low, peak, high;
    SvfOutput v;
    float lowOut = 0.0f, bellOut = 0.0f, highOut = 0.0f;
    for (int i = 0; i < 20000; ++i)
    {
        v = svfStep(0.5f, g0, shelfK, plain);
        lowOut = lowShelfStep(0.5f, lowShelf, low);
        bellOut = bellStep(0.5f, bell, peak);
        highOut = highShelfStep(0.5f, highShelf, high);
    }
    EXPECT_NEAR(v.low, 0.5f, 1e-6);
    EXPECT_NEAR(v.band, 0.0f, 1e-6);
    EXPECT_NEAR(lowOut, amplitude * amplitude * 0.5f, 1e-5);
    EXPECT_NEAR(bellOut, 0.5f, 1e-6);
    EXPECT_NEAR(highOut, 0.5f, 1e-6);
}

TEST(SvfStep, FirstImpulseSampleOfTheLowPassIsA1TimesGSquared)
{
    // With g about 0.0655 and k about 1.414, a1 is about 0.912, so the first band sample is about
    // 0.0597 and the first low sample about 0.0039.
    const float g = std::tan(3.14159274f * 1000.0f / 48000.0f);
    const float k = 1.0f / 0.7071f;
    SvfState state;
    const auto v = svfStep(1.0f, g, k, state);
    const float a1 = 1.0f / (1.0f + g * (g + k));
    EXPECT_FLOAT_EQ(v.low, a1 * g * g);
    EXPECT_FLOAT_EQ(v.band, a1 * g);
    EXPECT_NE(state.s1, 0.0f);
    EXPECT_NE(state.s2, 0.0f);
}

// Measures the steady-state gain at a frequency: 0.5 s to settle, then one second of
// projection onto sine and cosine, which holds a whole number of cycles for whole-hertz
// frequencies.
double measuredGainDb(const std::function<float(float)>& filter, double frequency, double fs)
{
    const int settle = (int) (fs / 2);
    const int window = (int) fs;
    // A sine at 0 Hz would be silence, so DC is measured as the mean response to a constant 1.
    const bool isDc = frequency <= 0.0;
    double inPhase = 0.0, quadrature = 0.0;
    for (int i = 0; i < settle + window; ++i)
    {
        // Computed from the index rather than accumulated, so rounding does not build up over the
        // run.
        const double phase = 2.0 * M_PI * frequency * i / fs;
        const float y = filter(isDc ? 1.0f : (float) std::sin(phase));
        if (i < settle)
            continue;
        if (isDc)
            inPhase += y;
        else
        {
            // Both projections are needed because the filter shifts the phase; hypot then gives
            // the amplitude whatever that shift is.
            inPhase += y * std::sin(phase);
            quadrature += y * std::cos(phase);
        }
    }
    // Over whole cycles sine squared averages one half, hence the factor 2.
    const double amplitude = isDc ? inPhase / window : 2.0 * std::hypot(inPhase, quadrature) / window;
    return 20.0 * std::log10(amplitude);
}

// The trapezoidal filter is the analog prototype at the prewarped frequency tan(pi f / fs).
double analyticGainDb(double inputGain, double bandGain, double lowGain, double g, double k, double f,
                      double fs)
{
    // Frequency relative to the filter's own: where tan(pi f / fs) equals g, s is j and the
    // denominator reduces to jk.
    const std::complex<double> s(0.0, std::tan(M_PI * f / fs) / g);
    const auto denominator = s * s + k * s + 1.0;
    const auto h = inputGain + bandGain * s / denominator + lowGain / denominator;
    return 20.0 * std::log10(std::abs(h));
}

// One of the voicing filters: how to step it, and its response as the mix of input, band and low.
struct Probe
{
    // The memory belongs to the caller, so one probe can be run from a cleared state for each
    // frequency.
    std::function<float(float, SvfState&)> step;
    double g, k, inputGain, bandGain, lowGain;
};

using ProbeFactory = Probe (*)(const EngineState&, const CharacterCoefficients&, double amplitude);

// The amplitude is the square root of the plateau gain: -9 dB gives 0.596, and 0.355 when squared.
// Dividing g by the amplitude's root places half the decibels at the nominal frequency. The lambda
// copies its coefficients, as the reference may be to a temporary that ends before the probe runs.
Probe lowShelfProbe(const EngineState& state, const CharacterCoefficients& c, double amplitude)
{
    const double k = shelfK;
    return {[f = c.lowShelf](float x, SvfState& s) { return lowShelfStep(x, f, s); },
            state.lowShelf.g / std::sqrt(amplitude),
            k,
            1.0,
            k * (amplitude - 1.0),
            amplitude * amplitude - 1.0};
}

// At the centre the band term comes to amplitude squared minus 1, so with the input the gain is
// amplitude squared. Scaling k by 1/amplitude widens or narrows the bell without moving that peak.
// With no low term, DC passes at 0 dB.
Probe bell1kProbe(const EngineState& state, const CharacterCoefficients& c, double amplitude)
{
    const double k = 1.0 / (1.3 * amplitude);
    return {[f = c.bell1k](float x, SvfState& s) { return bellStep(x, f, s); },
            state.bell1k.g,
            k,
            1.0,
            k * (amplitude * amplitude - 1.0),
            0.0};
}

Probe bell2k9Probe(const EngineState& state, const CharacterCoefficients& c, double amplitude)
{
    const double k = 1.0 / (1.4 * amplitude);
    return {[f = c.bell2k9](float x, SvfState& s) { return bellStep(x, f, s); },
            state.bell2k9.g,
            k,
            1.0,
            k * (amplitude * amplitude - 1.0),
            0.0};
}

// The mirror of the low shelf: the input carries the plateau gain and the low term brings DC back
// to 1, since A*A + (1 - A*A) = 1. Here g is multiplied by the amplitude's root instead of
// divided.
Probe highShelfProbe(const EngineState& state, const CharacterCoefficients& c, double amplitude)
{
    const double k = shelfK;
    return {[f = c.highShelf](float x, SvfState& s) { return highShelfStep(x, f, s); },
            state.highShelf.g * std::sqrt(amplitude),
            k,
            amplitude * amplitude,
            k * (1.0 - amplitude) * amplitude,
            1.0 - amplitude * amplitude};
}

struct GainCase
{
    const char* name;
    ProbeFactory probe;
    float amount;
    double fc;
    double designDb; // gain at the shelf's plateau or the bell's centre
    double dcDb;
    // Half of designDb for a shelf, whose nominal frequency is the midpoint of its slope, and all
    // of it for a bell.
    double centreDb;
};

void PrintTo(const GainCase& c, std::ostream* os)
{
    *os << c.name;
}

class SvfGainTest : public testing::TestWithParam<GainCase>
{
};

TEST_P(SvfGainTest, MeasuredGainAtDcCentreAndNearNyquistMatchesTheAnalyticResponse)
{
    const auto& c = GetParam();
    const double fs = 48000.0;
    const auto state = preparedState(fs);
    // The engine gets the amount and the probe gets the decibels, so a wrong mapping from one to
    // the other shows up as a gain error. Dividing by 40 rather than 20 gives the amplitude whose
    // square is the design gain.
    const auto probe =
        c.probe(state, characterCoefficients(state, c.amount), std::pow(10.0, c.designDb / 40.0));
    const auto analytic = [&](double f)
    { return analyticGainDb(probe.inputGain, probe.bandGain, probe.lowGain, probe.g, probe.k, f, fs); };

    // These two checks pin the formula to known figures before it is used to judge the filter.
    EXPECT_NEAR(analytic(0.0), c.dcDb, 1e-6);
    EXPECT_NEAR(analytic(c.fc), c.centreDb, 1e-3);

    // The highest frequency, 0.45 * 48000 = 21600 Hz, is a whole number of hertz, as the measuring
    // window needs.
    for (const double f : {0.0, c.fc, 0.45 * fs})
    {
        SvfState memory;
        const double measured = measuredGainDb([&](float x) { return probe.step(x, memory); }, f, fs);
        EXPECT_NEAR(measured, analytic(f), 0.01) << f << " Hz";
    }
}

INSTANTIATE_TEST_SUITE_P(
    VoicingCurve, SvfGainTest,
    testing::Values(GainCase{"lowShelfFull", lowShelfProbe, 1.0f, 220.0, -9.0, -9.0, -4.5},
                    GainCase{"bell1kFull", bell1kProbe, 1.0f, 1000.0, 9.0, 0.0, 9.0},
                    GainCase{"bell2k9Full", bell2k9Probe, 1.0f, 2900.0, 11.0, 0.0, 11.0},
                    GainCase{"highShelfFull", highShelfProbe, 1.0f, 5500.0, -10.0, 0.0, -5.0},
                    GainCase{"lowShelfHalf", lowShelfProbe, 0.5f, 220.0, -4.5, -4.5, -2.25},
                    GainCase{"bell1kHalf", bell1kProbe, 0.5f, 1000.0, 4.5, 0.0, 4.5},
                    GainCase{"bell2k9Half", bell2k9Probe, 0.5f, 2900.0, 5.5, 0.0, 5.5},
                    GainCase{"highShelfHalf", highShelfProbe, 0.5f, 5500.0, -5.0, 0.0, -2.5}),
    [](const testing::TestParamInfo<GainCase>& param) { return std::string(param.param.name); });

} // namespace
} // namespace tundra::test
