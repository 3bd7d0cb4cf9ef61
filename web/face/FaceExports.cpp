#include "editor/painters/KnobGestures.h"
#include "editor/painters/Scene.h"
#include "editor/painters/StageAnimation.h"
#include "editor/painters/TickRepaintAreas.h"
#include "shell/AmountRange.h"
#include "shell/ShotConfig.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

// The editor's face as a WebAssembly module's plain C interface: the plug-in's own scene, its
// animation and its repaint areas, painted by JUCE's software renderer into an image whose
// pixels the page copies into a canvas as RGBA.

namespace
{
using namespace tundra;

struct WebFace
{
    scene::SceneCaches caches;
    float scale = 0.0f;
    juce::Image backdrop, frame;
    // The frame as a canvas takes it: RGBA bytes, not premultiplied, rows top to bottom.
    std::vector<std::uint8_t> rgba;
    StageAnimation animation;
    TickRepaintAreas tickAreas;
    scene::KnobViews knobs{};
    float shangtouRaw = 0.0f;
    // Scene-unit areas to repaint; everything when whole is set.
    juce::RectangleList<int> dirty;
    bool whole = true;
    // The device-pixel areas the last paint changed, as x, y, width, height each.
    std::vector<int> changed;
};

juce::Rectangle<int> pixelBounds(const WebFace& face)
{
    return {face.frame.getWidth(), face.frame.getHeight()};
}

constexpr float minimumScale = 0.25f;

void setScale(WebFace& face, float scale)
{
    // A face shown small on a phone is painted small too, at no more pixels than it shows. NaN
    // passes std::clamp; the page's own choice for a screen without a ratio is 1 too.
    scale = std::isfinite(scale) ? std::clamp(scale, minimumScale, 4.0f) : 1.0f;
    if (std::abs(face.scale - scale) <= 0.001f)
        return;
    face.scale = scale;
    face.backdrop = scene::renderBackdrop(scale);
    face.frame = scene::blankImage(face.backdrop.getWidth(), face.backdrop.getHeight());
    face.rgba.assign((size_t) face.frame.getWidth() * (size_t) face.frame.getHeight() * 4, 0);
    face.whole = true;
}

void copyToRgba(WebFace& face, juce::Rectangle<int> area)
{
    const juce::Image::BitmapData pixels(face.frame, juce::Image::BitmapData::readOnly);
    const auto width = (size_t) face.frame.getWidth();
    for (int y = area.getY(); y < area.getBottom(); ++y)
    {
        auto* out = face.rgba.data() + ((size_t) y * width + (size_t) area.getX()) * 4;
        for (int x = area.getX(); x < area.getRight(); ++x, out += 4)
        {
            // The scene is opaque, so its premultiplied colours are the colours themselves.
            const auto colour = pixels.getPixelColour(x, y);
            out[0] = colour.getRed();
            out[1] = colour.getGreen();
            out[2] = colour.getBlue();
            out[3] = colour.getAlpha();
        }
    }
}

// Paints what is dirty, as a window repaints its invalid areas, and copies it into the RGBA
// pixels; returns how many areas changed.
int paint(WebFace& face)
{
    face.changed.clear();
    juce::RectangleList<int> pixels;
    if (face.whole)
        pixels.add(pixelBounds(face));
    else
        pixels = scene::toPixels(face.dirty, face.scale);
    pixels.clipTo(pixelBounds(face));
    face.dirty.clear();
    face.whole = false;
    if (pixels.isEmpty())
        return 0;
    {
        juce::Graphics g(face.frame);
        g.reduceClipRegion(pixels);
        g.addTransform(juce::AffineTransform::scale(face.scale));
        const StageView view{face.knobs[0].value, face.knobs[1].value, face.shangtouRaw, face.animation};
        scene::paintScene(g, face.backdrop, face.caches, view, face.knobs);
    }
    for (const auto& area : pixels)
    {
        copyToRgba(face, area);
        face.changed.insert(face.changed.end(),
                            {area.getX(), area.getY(), area.getWidth(), area.getHeight()});
    }
    return (int) face.changed.size() / 4;
}

void setKnob(WebFace& face, int index, float value, bool highlighted)
{
    const auto shown = amountAsShown(value);
    const scene::KnobView knob{shown.normalised, shown.value, highlighted};
    auto& kept = face.knobs[(size_t) index];
    if (knob.normalised == kept.normalised && knob.value == kept.value &&
        knob.highlighted == kept.highlighted)
        return;
    const auto which = index == 1 ? stageGeometry::Knob::shangtou : stageGeometry::Knob::chazi;
    // As the knob repaints itself and the stage the caption under it.
    face.dirty.add(stageGeometry::knobArea(which));
    face.dirty.add(stageGeometry::captionArea(which));
    kept = knob;
    if (which == stageGeometry::Knob::shangtou && face.shangtouRaw != shown.raw)
    {
        face.shangtouRaw = shown.raw;
        face.dirty.add(face.tickAreas.afterShangtouChange(face.animation, face.shangtouRaw));
    }
}
} // namespace

extern "C"
{
    WebFace* tundraFaceCreate(float scale)
    {
        auto* face = new WebFace;
        setScale(*face, scale);
        return face;
    }

    void tundraFaceDestroy(WebFace* face)
    {
        delete face;
    }

    // A new pixel scale (0.25 to 4) repaints everything at it; the RGBA pixels may move.
    void tundraFaceSetScale(WebFace* face, float scale)
    {
        setScale(*face, scale);
    }

    int tundraFaceWidth(WebFace* face)
    {
        return face->frame.getWidth();
    }

    int tundraFaceHeight(WebFace* face)
    {
        return face->frame.getHeight();
    }

    std::uint8_t* tundraFacePixels(WebFace* face)
    {
        return face->rgba.data();
    }

    // The knobs' values in parameter units and whether the mouse is over or drags each.
    void tundraFaceSetKnobs(WebFace* face, float chazi, float shangtou, int chaziHighlighted,
                            int shangtouHighlighted)
    {
        setKnob(*face, 0, chazi, chaziHighlighted != 0);
        setKnob(*face, 1, shangtou, shangtouHighlighted != 0);
    }

    // One tick of the stage's animation, with the highest input peak (dBFS) since the last.
    void tundraFaceTick(WebFace* face, float peakDb)
    {
        face->animation.advance(peakDb, face->shangtouRaw);
        face->dirty.add(face->tickAreas.next(face->animation, face->shangtouRaw));
    }

    // A frozen frame, as `tundravox shot` freezes the editor: the same numbers through the same
    // text, so that the knobs and the animation take the same values.
    void tundraFaceFreeze(WebFace* face, double chazi, double shangtou, double level, double phaseDegrees)
    {
        const auto text = juce::StringArray{juce::String(chazi), juce::String(shangtou), juce::String(level),
                                            juce::String(phaseDegrees)}
                              .joinIntoString(",");
        const auto shot = parseShotConfig(text, {});
        setKnob(*face, 0, shot.chazi, false);
        setKnob(*face, 1, shot.shangtou, false);
        face->animation = StageAnimation::frozenAt(shot);
        face->tickAreas.forget();
        face->whole = true;
    }

    // Paints what changed since the last paint; returns how many pixel areas changed.
    int tundraFacePaint(WebFace* face)
    {
        return paint(*face);
    }

    // The pixel areas of the last paint, four numbers each: x, y, width, height.
    const int* tundraFaceChangedAreas(WebFace* face)
    {
        return face->changed.data();
    }

    // The plug-in's knob gestures, for the page's knobs: the normalised value per scene unit
    // dragged, and the parameter units per wheel event; fine is Shift held.
    float tundraKnobDragRate(int fine)
    {
        return fine != 0 ? knobGestures::fineDragRate : knobGestures::dragRate;
    }

    float tundraKnobWheelStep(int fine)
    {
        return fine != 0 ? knobGestures::fineWheelStep : knobGestures::wheelStep;
    }
}
