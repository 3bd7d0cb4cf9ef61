// The editor's paint cost with the software renderer, at scale 1 and 2 (scale_pct 100, 200),
// each reported as a share of the stage's 25 ms animation tick (the tick_share_pct counter):
//   tickRepaint      - one tick: the animation advances and the areas it changes are repainted,
//                      clipped, knobs included, as the stage does
//   tickRepaintWhole - the same ticks with the spinner and lamp areas repainted whole
//   fullPaint        - the whole window: backdrop blit, animated layers and both knobs
//   backdropRender   - rendering the cached backdrop image
// lively 0 is a silent input (the spinner alone, lamps dark); lively 1 a loud voice at -25.2
// dBFS with shangtou at 80 (level 0.6, three ghosts, speed arcs, six lamps lit and flickering).
//
//   build/benchmarks/editor/tundra_paint_benchmark
#include "editor/painters/Scene.h"
#include "editor/painters/TickRepaintAreas.h"

#include "FixedIterations.h"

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

// The input peak that holds each scene's level.
float peakDbOf(const benchmark::State& state)
{
    return state.range(1) != 0 ? -25.2f : -120.0f;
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

// Ticks from the scene's state on, each advancing the animation and repainting the areas that
// areasOf names for it.
template <typename AreasOf> void measureTicks(benchmark::State& state, AreasOf&& areasOf)
{
    const auto scale = scaleOf(state);
    const auto backdrop = scene::renderBackdrop(scale);
    auto window = scene::blankImage(backdrop.getWidth(), backdrop.getHeight());
    auto sceneState = sceneOf(state);
    StageAnimation animation{sceneState.level, sceneState.spinAngle, sceneState.spinSpeed,
                             sceneState.flickerClock};
    const auto tick = [&]
    {
        animation.advance(peakDbOf(state), sceneState.shangtou);
        const auto dirty = areasOf(animation, sceneState.shangtou);
        sceneState.level = animation.level;
        sceneState.spinAngle = animation.spinAngle;
        sceneState.spinSpeed = animation.spinSpeed;
        sceneState.flickerClock = animation.flickerClock;
        paintInto(window, backdrop, scale, sceneState, &dirty);
    };
    tick(); // the first tick repaints both areas whole
    measure(state, tick);
}

void tickRepaint(benchmark::State& state)
{
    TickRepaintAreas areas;
    measureTicks(state, [&](const StageAnimation& animation, float shangtou)
                 { return areas.next(animation, shangtou); });
}

void tickRepaintWhole(benchmark::State& state)
{
    measureTicks(state,
                 [](const StageAnimation&, float)
                 {
                     juce::RectangleList<int> dirty(scene::spinnerArea);
                     dirty.add(scene::lampArea);
                     return dirty;
                 });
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
    ->Unit(benchmark::kMicrosecond)
    ->Apply(bench::fixedIterations);
BENCHMARK(tickRepaintWhole)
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
