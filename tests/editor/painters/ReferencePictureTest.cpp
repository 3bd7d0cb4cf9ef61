// Whole-scene pictures compared with the PNGs in tests/editor/painters/reference, so that any
// change to the painting shows up as a visible diff. After an intended change, regenerate them:
//
//   TUNDRA_REGENERATE_REFERENCES=1 build/tests/editor/painters/tundra_painter_tests
//   --gtest_filter='*Reference*'
//
// Each run also writes the rendered pictures (and, on a mismatch, a difference image) to
// tests/editor/painters/pictures in the build tree.
#include "editor/painters/PixelProbe.h"
#include "editor/painters/Scene.h"

#include <gtest/gtest.h>

namespace tundra
{
namespace
{

const juce::File referenceDir(TUNDRA_PAINTER_REFERENCE_DIR);
const juce::File outputDir(TUNDRA_PAINTER_OUTPUT_DIR);

// A pixel counts as changed beyond this channel difference; a few may differ by rounding.
constexpr int pixelTolerance = 6;
constexpr double changedShareAllowed = 0.0002;

void writePng(const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream(file);
    ASSERT_TRUE(stream.openedOk()) << file.getFullPathName();
    ASSERT_TRUE(juce::PNGImageFormat().writeImageToStream(image, stream));
}

struct ReferenceCase
{
    const char* name;
    scene::SceneState state;
};

class ReferencePictures : public testing::TestWithParam<ReferenceCase>
{
};

TEST_P(ReferencePictures, MatchTheCommittedPicture)
{
    const auto& param = GetParam();
    const auto picture = scene::renderScene(param.state, 1.0f);
    const auto fileName = juce::String(param.name) + ".png";
    writePng(picture, outputDir.getChildFile(fileName));

    const auto reference = referenceDir.getChildFile(fileName);
    if (juce::SystemStats::getEnvironmentVariable("TUNDRA_REGENERATE_REFERENCES", {}).isNotEmpty())
    {
        writePng(picture, reference);
        GTEST_SKIP() << "regenerated " << reference.getFullPathName();
    }

    const auto expected = juce::ImageFileFormat::loadFrom(reference);
    ASSERT_TRUE(expected.isValid()) << "missing " << reference.getFullPathName();
    ASSERT_EQ(expected.getBounds(), picture.getBounds());

    auto difference = scene::blankImage(picture.getWidth(), picture.getHeight());
    int changed = 0;
    for (int y = 0; y < picture.getHeight(); ++y)
    {
        for (int x = 0; x < picture.getWidth(); ++x)
        {
            if (probe::channelDistance(picture.getPixelAt(x, y), expected.getPixelAt(x, y)) > pixelTolerance)
            {
                ++changed;
                difference.setPixelAt(x, y, juce::Colours::magenta);
            }
        }
    }
    const auto allowed = (int) (changedShareAllowed * picture.getWidth() * picture.getHeight());
    if (changed > allowed)
        writePng(difference, outputDir.getChildFile(juce::String(param.name) + "-difference.png"));
    EXPECT_LE(changed, allowed) << "pixels changed against " << reference.getFullPathName() << "; see "
                                << outputDir.getFullPathName();
}

// At rest: silent input, both knobs at 0. Lively: the snapshot state of a loud voice, with the
// right knob under the mouse.
INSTANTIATE_TEST_SUITE_P(Scene, ReferencePictures,
                         testing::Values(ReferenceCase{"scene-rest", {}},
                                         ReferenceCase{
                                             "scene-lively",
                                             {35.0f, 80.0f, 0.6f, 1.3f, 0.5235988f, 4.79f, false, true}}),
                         [](const auto& test) { return std::string(test.param.name).replace(5, 1, "_"); });

} // namespace
} // namespace tundra
