// The editor's paint cost with the software renderer, at scale 1 and 2 (scale_pct 100, 200),
// each reported as a share of the stage's 25 ms animation tick (the tick_share_pct counter):
//   tickRepaint    - one tick's repaint: the spinner and lamp areas, clipped, knobs included
//   fullPaint      - the whole window: backdrop blit, animated layers and both knobs
//   backdropRender - rendering the cached backdrop image
// lively 0 is a silent input (the spinner alone, lamps dark); lively 1 a loud voice with
// shangtou at 80 (three ghosts, speed arcs, lamps lit and flickering).
//
//   build/benchmarks/editor/tundra_paint_benchmark
#include "editor/painters/SceneComposer.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <chrono>

namespace tundra
{
namespace
{

constexpr double tickSeconds = 0.025;

const scene::SceneState silent{0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.2f, false, false};
const scene::SceneState lively{35.0f, 80.0f, 0.6f, 1.3f, 0.5235988f, 4.79f, false, true};

float scaleOf(const benchmark::State& state)
{
    return (float) state.range(0) / 100.0f;
}

const scene::SceneState& sceneOf(const benchmark::State& state)
{
    return state.range(1) != 0 ? lively : silent;
}

// Runs one paint per iteration and reports its mean time as a share of the tick.
template <typename Paint> void measure(benchmark::State& state, Paint&& paint)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        paint();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    state.counters["tick_share_pct"] = 100.0 * elapsed.count() / (double) state.iterations() / tickSeconds;
}

// Like a window's repaint: the dirty areas become a clip in device pixels, then the scene is
// drawn through the scale.
void paintInto(juce::Image& target, const juce::Image& backdrop, float scale,
               const scene::SceneState& sceneState, const juce::RectangleList<int>* dirty)
{
    juce::Graphics g(target);
    if (dirty != nullptr)
        g.reduceClipRegion(scene::toPixels(*dirty, scale));
    g.addTransform(juce::AffineTransform::scale(scale));
    scene::paintScene(g, backdrop, sceneState);
}

void tickRepaint(benchmark::State& state)
{
    const auto scale = scaleOf(state);
    const auto backdrop = scene::renderBackdrop(scale);
    auto window = scene::blankImage(backdrop.getWidth(), backdrop.getHeight());
    juce::RectangleList<int> dirty(scene::spinnerArea);
    dirty.add(scene::lampArea);
    measure(state, [&] { paintInto(window, backdrop, scale, sceneOf(state), &dirty); });
}

void fullPaint(benchmark::State& state)
{
    const auto scale = scaleOf(state);
    const auto backdrop = scene::renderBackdrop(scale);
    auto window = scene::blankImage(backdrop.getWidth(), backdrop.getHeight());
    measure(state, [&] { paintInto(window, backdrop, scale, sceneOf(state), nullptr); });
}

void backdropRender(benchmark::State& state)
{
    const auto scale = scaleOf(state);
    measure(state, [&] { benchmark::DoNotOptimize(scene::renderBackdrop(scale)); });
}

BENCHMARK(tickRepaint)
    ->ArgNames({"scale_pct", "lively"})
    ->ArgsProduct({{100, 200}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(fullPaint)
    ->ArgNames({"scale_pct", "lively"})
    ->ArgsProduct({{100, 200}, {0, 1}})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(backdropRender)->ArgName("scale_pct")->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tundra

int main(int argc, char** argv)
{
    const juce::ScopedJuceInitialiser_GUI juce;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
