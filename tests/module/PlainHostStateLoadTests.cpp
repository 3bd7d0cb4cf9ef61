#include "harness/MessageLoop.h"
#include "harness/StateBlob.h"
#include "hosting/plain/MemoryStream.h"
#include "module/PlainHosted.h"

#include <atomic>
#include <mutex>
#include <thread>

namespace
{
using namespace Steinberg;
using tundra::host::HostObject;
using tundra::host::Owned;
using tundra::host::plain::MemoryStream;
using PlainHost = tundra::test::PlainHosted;

// A host's component handler that holds a lock of its own while the host is inside a call to the
// plug-in and takes it again in restartComponent, as Ardour does around its preset load. A
// restartComponent made from inside that call, on its thread, would wait for ever; this handler
// counts it and returns instead.
class LockingHost : public HostObject<Vst::IComponentHandler>
{
public:
    LockingHost() : HostObject(Vst::IComponentHandler_iid) {}

    template <typename Call> tresult inside(Call&& call)
    {
        const std::scoped_lock hold(lock);
        caller = std::this_thread::get_id();
        const auto result = call();
        caller = std::thread::id();
        return result;
    }

    tresult PLUGIN_API restartComponent(int32 flags) override
    {
        if (caller.load() == std::this_thread::get_id())
        {
            ++reentries;
            return kResultFalse;
        }
        const std::scoped_lock hold(lock);
        restarts |= flags;
        return kResultOk;
    }
    tresult PLUGIN_API beginEdit(Vst::ParamID) override { return kResultOk; }
    tresult PLUGIN_API performEdit(Vst::ParamID, Vst::ParamValue) override { return kResultOk; }
    tresult PLUGIN_API endEdit(Vst::ParamID) override { return kResultOk; }

    std::atomic<int> reentries{0};
    std::atomic<int32> restarts{0};

private:
    std::mutex lock;
    std::atomic<std::thread::id> caller{};
};

// Ardour's preset load hands the state to the component and then to the controller, holding its
// lock; Qtractor and other hosts hand it to the component alone. Either way the host must hear of
// the new values after its call, never inside it, and then read them from the controller.
TEST_F(PlainHost, ALoadedStateReachesTheHostAfterItsCallNeverInsideIt)
{
    const auto state = tundra::test::componentStateAt("37.5", "80");
    for (const bool toController : {true, false})
    {
        SCOPED_TRACE(toController ? "setState, then setComponentState" : "setState alone");
        juce::String error;
        plugin = tundra::host::plain::PlainPlugin::create(*module, error);
        ASSERT_NE(plugin, nullptr) << error;
        const Owned<LockingHost> host(new LockingHost());
        ASSERT_EQ(plugin->controller().setComponentHandler(host.get()), kResultOk);

        const auto loaded = host->inside(
            [&]
            {
                const Owned<MemoryStream> stream(new MemoryStream(state));
                auto result = plugin->component().setState(stream.get());
                if (result == kResultOk && toController &&
                    stream->seek(0, IBStream::kIBSeekSet, nullptr) == kResultOk)
                    result = plugin->controller().setComponentState(stream.get());
                return result;
            });
        ASSERT_EQ(loaded, kResultOk);

        EXPECT_TRUE(tundra::test::runMessageLoopUntil(
            [&] { return (host->restarts & Vst::kParamValuesChanged) != 0; }))
            << "the host never heard that the values changed";
        EXPECT_EQ(host->reentries, 0) << "restartComponent came from inside the host's call";
        EXPECT_NEAR(plugin->controller().getParamNormalized(idOf("Chazi")), 0.375, 1e-6);
        EXPECT_NEAR(plugin->controller().getParamNormalized(idOf("Shangtou")), 0.8, 1e-6);
    }
}

} // namespace
