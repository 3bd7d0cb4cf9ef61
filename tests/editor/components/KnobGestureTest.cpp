/*
 * Drives a knob with hand-made mouse events and compares what the host would be told, as a list of
 * strings, with what each case expects. The fixture owns a processor, a knob bound to one of its
 * parameters and a recorder listening to that processor, so an input travels from the knob through
 * the parameter to the recorder. Table cases share one fixture, so each first sets its starting
 * value with automate, which also empties the record. Hit testing stands apart and asks a plain
 * parent component which child a point reaches.
 */
#include "editor/components/BasinKnob.h"
#include "shell/TundraProcessor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace tundra
{
namespace
{

// What the host learns about one parameter: gesture brackets and each value, in units.
class HostRecorder : public juce::AudioProcessorListener
{
public:
    explicit HostRecorder(int watchedIndex) : watched(watchedIndex) {}

    // In order of arrival. Values are kept as text with one decimal, so a float result such as
    // 60.045 is stored as 60.0 and whole lists can be compared exactly.
    std::vector<std::string> events;

    void audioProcessorParameterChanged(juce::AudioProcessor*, int index, float newValue) override
    {
        // A processor listener hears about every parameter, so other indices are dropped. The
        // value arrives normalised, and times 100 gives units for a range of 0 to 100: 0.555
        // becomes 55.5.
        if (index == watched)
            events.push_back(juce::String(newValue * 100.0f, 1).toStdString());
    }
    void audioProcessorParameterChangeGestureBegin(juce::AudioProcessor*, int index) override
    {
        if (index == watched)
            events.emplace_back("begin");
    }
    void audioProcessorParameterChangeGestureEnd(juce::AudioProcessor*, int index) override
    {
        if (index == watched)
            events.emplace_back("end");
    }
    void audioProcessorChanged(juce::AudioProcessor*, const ChangeDetails&) override {}

private:
    int watched;
};

class KnobGestures : public testing::Test
{
protected:
    KnobGestures()
    {
        knob.setBounds(0, 0, 230, 230);
        processor.addListener(&host);
    }
    // This body runs before the members are destroyed, so the recorder is detached while it and
    // the processor both still exist.
    ~KnobGestures() override { processor.removeListener(&host); }

    // Moves the parameter as automation would, outside the recording.
    void automate(float value)
    {
        // The recorder hears this change too, so the clear must come after it.
        parameter.setValueNotifyingHost(parameter.convertTo0to1(value));
        host.events.clear();
    }

    // The event's own position and time also serve as those of the mouse-down, so its distance
    // from the drag start is zero. A knob passes these tests by remembering the last position
    // itself, not by asking the event how far it was dragged.
    juce::MouseEvent eventAt(juce::Point<float> position, juce::ModifierKeys mods = {}, int clicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        return {juce::Desktop::getInstance().getMainMouseSource(),
                position,
                mods,
                juce::MouseInputSource::defaultPressure,
                0.0f,
                0.0f,
                0.0f,
                0.0f,
                &knob,
                &knob,
                now,
                position,
                now,
                clicks,
                false};
    }

    // Press at the centre, move by each step in turn, release.
    void drag(const std::vector<juce::Point<float>>& steps, juce::ModifierKeys mods = {})
    {
        auto position = juce::Point<float>(115.0f, 115.0f);
        knob.mouseDown(eventAt(position, mods));
        for (const auto step : steps)
        {
            position += step;
            knob.mouseDrag(eventAt(position, mods));
        }
        knob.mouseUp(eventAt(position, mods));
    }

    // Declaration order matters: the parameter belongs to the processor, the knob needs the
    // parameter, and the recorder needs its index.
    TundraProcessor processor;
    juce::RangedAudioParameter& parameter = *processor.apvts.getParameter("chazi");
    BasinKnob knob{parameter, "chazi", juce::Colour(0xff1d3461)};
    HostRecorder host{parameter.getParameterIndex()};
};

std::vector<juce::Point<float>> repeat(juce::Point<float> step, int count)
{
    return std::vector<juce::Point<float>>((size_t) count, step);
}

// The first list is taken by value, so it can be extended and returned without touching the
// caller's.
std::vector<juce::Point<float>> concat(std::vector<juce::Point<float>> a,
                                       const std::vector<juce::Point<float>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct DragCase
{
    const char* name;
    float start;
    std::vector<juce::Point<float>> steps;
    bool shift;
    float expected;
    // Compared with the end of the recorded values, so a case may leave out the intermediate ones.
    std::vector<std::string> lastValuesSent; // empty: nothing is sent
};

TEST_F(KnobGestures, DragsMoveTheValueInsideOneGesture)
{
    // Right and up both count as positive, and 220 px cover 100 units, or 2000 px with Shift.
    // Up-left by equal amounts therefore cancels out, and 220 px with Shift add 11 units. The 22
    // steps are 4.545 units each and must reach 100, so the drag has to carry the unrounded value:
    // rounding each step to 4.5 would end at 99. Travel beyond a limit is not stored up, so 22 px
    // back from the top gives 90 at once.
    const std::vector<DragCase> cases{
        {"press and release", 40.0f, {}, false, 40.0f, {}},
        {"220 px right", 0.0f, repeat({10.0f, 0.0f}, 22), false, 100.0f, {"100.0"}},
        {"110 px up and 110 px right", 0.0f, repeat({10.0f, -10.0f}, 11), false, 100.0f, {"100.0"}},
        {"220 px down", 100.0f, repeat({0.0f, 10.0f}, 22), false, 0.0f, {"0.0"}},
        {"up-left diagonal", 40.0f, repeat({-10.0f, -10.0f}, 10), false, 40.0f, {}},
        {"Shift, 220 px right", 40.0f, repeat({10.0f, 0.0f}, 22), true, 51.0f, {"51.0"}},
        {"past the top and 22 px back",
         90.0f,
         concat(repeat({10.0f, 0.0f}, 10), repeat({-11.0f, 0.0f}, 2)),
         false,
         90.0f,
         {"100.0", "95.0", "90.0"}},
        {"past the bottom and 1 px back",
         5.0f,
         concat(repeat({-10.0f, 0.0f}, 5), repeat({1.0f, 0.0f}, 1)),
         false,
         0.5f,
         {"0.0", "0.5"}},
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        automate(c.start);
        drag(c.steps, c.shift ? juce::ModifierKeys::shiftModifier : juce::ModifierKeys::noModifiers);

        // One pixel is 0.4545 units, yet the last case expects 0.5 within 0.01, so the displayed
        // value has to be a rounded one.
        EXPECT_NEAR(knob.getDisplayValue(), c.expected, 0.01f);
        // An assertion, not an expectation, because front, back and the iterator range below need
        // at least two events.
        ASSERT_GE(host.events.size(), 2u);
        EXPECT_EQ(host.events.front(), "begin");
        EXPECT_EQ(host.events.back(), "end");
        const std::vector<std::string> values(host.events.begin() + 1, host.events.end() - 1);
        for (const auto& value : values)
            EXPECT_NE(value, "begin") << "one gesture only";
        // The comparison from the back reads as many recorded values as the case lists, so there
        // must be at least that many.
        ASSERT_GE(values.size(), c.lastValuesSent.size());
        // Keeps the two kinds of case apart: an empty list would otherwise match the tail of
        // whatever was sent.
        EXPECT_EQ(values.empty(), c.lastValuesSent.empty());
        EXPECT_TRUE(std::equal(c.lastValuesSent.rbegin(), c.lastValuesSent.rend(), values.rbegin()));

        // Once released, a stray drag or release is ignored.
        host.events.clear();
        knob.mouseDrag(eventAt({300.0f, 0.0f}));
        knob.mouseUp(eventAt({300.0f, 0.0f}));
        EXPECT_TRUE(host.events.empty());
    }
}

TEST_F(KnobGestures, ShiftIsReadOnEveryEventOfADrag)
{
    automate(0.0f);
    const auto shift = juce::ModifierKeys(juce::ModifierKeys::shiftModifier);
    knob.mouseDown(eventAt({115.0f, 115.0f}));
    knob.mouseDrag(eventAt({225.0f, 115.0f}));        // 110 px at 1/220
    knob.mouseDrag(eventAt({335.0f, 115.0f}, shift)); // 110 px at 1/2000
    knob.mouseDrag(eventAt({345.0f, 115.0f}));        // 10 px at 1/220 again
    knob.mouseUp(eventAt({345.0f, 115.0f}));

    // 110 px add 50 units, 110 px with Shift add 5.5, and the last 10 px add 4.545, giving 60.045.
    // Scaling the whole distance from the press by the latest modifier would make the value jump
    // when Shift changes.
    const std::vector<std::string> expected{"begin", "50.0", "55.5", "60.0", "end"};
    EXPECT_EQ(host.events, expected);
}

TEST_F(KnobGestures, PressContinuesFromAnAutomatedValue)
{
    automate(0.0f);
    drag({{22.0f, 0.0f}});
    parameter.setValueNotifyingHost(parameter.convertTo0to1(50.0f));
    drag({{22.0f, 0.0f}});

    // The second drag starts from the automated 50 and adds 10. Resuming from the knob's own last
    // value would give 20. The automated value has no gesture around it.
    const std::vector<std::string> expected{"begin", "10.0", "end", "50.0", "begin", "60.0", "end"};
    EXPECT_EQ(host.events, expected);
}

TEST_F(KnobGestures, OnChangeFollowsEveryReportedValue)
{
    int calls = 0;
    knob.onChange = [&calls] { ++calls; };

    parameter.setValueNotifyingHost(parameter.convertTo0to1(25.0f));
    EXPECT_EQ(calls, 1) << "automation";
    // Two moves of 22 px report two values, 35 and 45, so the count goes from 1 to 3.
    drag({{22.0f, 0.0f}, {22.0f, 0.0f}});
    EXPECT_EQ(calls, 3) << "each value of the knob's own drag";
}

struct OneShotCase
{
    const char* name;
    float start;
    // Receives the knob, a plain event and the same event with Shift held, and uses whichever the
    // case needs.
    std::function<void(BasinKnob&, const juce::MouseEvent&, const juce::MouseEvent&)> act;
    std::vector<std::string> expected;
};

// Vertical movement comes first because most cases set nothing else. The last two flags, smooth
// and inertial, stay off.
juce::MouseWheelDetails wheel(float deltaY, bool reversed = false, float deltaX = 0.0f)
{
    return {deltaX, deltaY, reversed, false, false};
}

TEST_F(KnobGestures, WheelAndDoubleClickAreCompleteGestures)
{
    using Knob = BasinKnob&;
    using Event = const juce::MouseEvent&;
    // A wheel event moves the value by 4 units whatever the size of its delta: -0.01 takes 50 to
    // 46, and 3.0 takes it to 54. The sign gives the direction, a reversed wheel flips it, and the
    // result is held within 0 to 100. An event that leaves the value unchanged must not open a
    // gesture either, so its expected list is empty.
    const std::vector<OneShotCase> cases{
        {"wheel up at 98 stops at 100",
         98.0f,
         [](Knob k, Event e, Event) { k.mouseWheelMove(e, wheel(0.1f)); },
         {"begin", "100.0", "end"}},
        {"wheel down at 0 sends nothing",
         0.0f,
         [](Knob k, Event e, Event) { k.mouseWheelMove(e, wheel(-0.1f)); },
         {}},
        {"wheel down at 50",
         50.0f,
         [](Knob k, Event e, Event) { k.mouseWheelMove(e, wheel(-0.01f)); },
         {"begin", "46.0", "end"}},
        {"a large delta is still one step",
         50.0f,
         [](Knob k, Event e, Event) { k.mouseWheelMove(e, wheel(3.0f)); },
         {"begin", "54.0", "end"}},
        {"Shift wheel up at 37.5",
         37.5f,
         [](Knob k, Event, Event shift) { k.mouseWheelMove(shift, wheel(0.1f)); },
         {"begin", "38.0", "end"}},
        {"reversed wheel up",
         50.0f,
         [](Knob k, Event e, Event) { k.mouseWheelMove(e, wheel(0.1f, true)); },
         {"begin", "46.0", "end"}},
        {"reversed wheel down",
         50.0f,
         [](Knob k, Event e, Event) { k.mouseWheelMove(e, wheel(-0.1f, true)); },
         {"begin", "54.0", "end"}},
        {"horizontal scroll only",
         50.0f,
         [](Knob k, Event e, Event) { k.mouseWheelMove(e, wheel(0.0f, false, 1.0f)); },
         {}},
        {"double click at 0 sends nothing", 0.0f, [](Knob k, Event e, Event) { k.mouseDoubleClick(e); }, {}},
        {"double click at 63",
         63.0f,
         [](Knob k, Event e, Event) { k.mouseDoubleClick(e); },
         {"begin", "0.0", "end"}},
    };

    const auto centre = juce::Point<float>(115.0f, 115.0f);
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        automate(c.start);
        c.act(knob, eventAt(centre, {}, 2), eventAt(centre, juce::ModifierKeys::shiftModifier, 2));
        // The whole list is compared, so a second gesture or an extra value fails the case.
        EXPECT_EQ(host.events, c.expected);
    }
}

TEST(KnobHitTest, OnlyTheCircleOfHalfTheWidthCatchesClicks)
{
    TundraProcessor processor;
    auto& parameter = *processor.apvts.getParameter("shangtou");
    BasinKnob square(parameter, "square", juce::Colour(0xffb8231c));
    BasinKnob tall(parameter, "tall", juce::Colour(0xffb8231c));
    juce::Component stage;
    stage.setBounds(0, 0, 600, 400);
    // A component that is not visible is skipped by getComponentAt, so without this no point would
    // reach anything.
    stage.setVisible(true);
    stage.addAndMakeVisible(square);
    stage.addAndMakeVisible(tall);
    square.setBounds(0, 0, 230, 230);
    tall.setBounds(300, 0, 230, 300);

    struct Point
    {
        int x, y;
        juce::Component* reaches;
    };
    // Both circles have radius 115, and a point exactly that far out misses. The tall knob's
    // centre is (415, 150), so y = 35 lies 115 above it and reaches the stage, while y = 36 lies
    // 114 above and reaches the knob. The point (20, 20) is inside the square's bounds but about
    // 134 from its centre.
    const std::vector<Point> points{
        {115, 115, &square}, {5, 5, &stage},      {20, 20, &stage},   {225, 225, &stage}, {0, 115, &stage},
        {1, 115, &square},   {229, 115, &square}, {115, 1, &square},  {415, 150, &tall},  {415, 35, &stage},
        {415, 36, &tall},    {415, 264, &tall},   {415, 265, &stage}, {301, 150, &tall},
    };
    for (const auto& p : points)
        EXPECT_EQ(stage.getComponentAt(p.x, p.y), p.reaches) << "at (" << p.x << ", " << p.y << ")";
}

} // namespace
} // namespace tundra
