/*
 * Opens a plug-in's editor through the bare VST3 interfaces in a plain Win32 window and returns a
 * picture of it. capturePlainView loads the module, creates and connects the component and the
 * controller, and attaches the controller's view to the window. Frame is the view's way back to
 * the host: a resize request changes the window and is then confirmed to the view. Everything is
 * taken down in the reverse order, with the module going last. It has to run on the message
 * thread, as it runs the JUCE message loop while the view settles.
 */
#include "hosting/PlainViewHost.h"

#include "hosting/ComObjects.h"
#include "hosting/Vst3Module.h"
#include "hosting/XDisplay.h"

#include <juce_events/juce_events.h>
#include <pluginterfaces/gui/iplugview.h>
#include <pluginterfaces/gui/iplugviewcontentscalesupport.h>
#include <pluginterfaces/vst/ivstaudioprocessor.h>
#include <pluginterfaces/vst/ivsteditcontroller.h>
#include <pluginterfaces/vst/ivstmessage.h>

#include <windows.h>

namespace tundra::host
{

namespace
{
using namespace Steinberg;

// The host's side of the view: its window follows every size the view asks for.
class Frame : public IPlugFrame
{
public:
    explicit Frame(HWND w) : window(w) {}

    // Hands out the pointer without counting it, since the reference counts here are fixed and the
    // object's scope decides its lifetime.
    tresult PLUGIN_API queryInterface(const TUID wanted, void** object) override
    {
        if (FUnknownPrivate::iidEqual(wanted, IPlugFrame_iid) ||
            FUnknownPrivate::iidEqual(wanted, FUnknown_iid))
        {
            *object = this;
            return kResultOk;
        }
        *object = nullptr;
        return kNoInterface;
    }
    // Lives on the stack for as long as the view has it.
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* size) override
    {
        if (view == nullptr || size == nullptr)
            return kInvalidArgument;
        // The window changes first, so that the view finds its parent at the new size when onSize
        // reaches it.
        resize(window, *size);
        return view->onSize(size);
    }

    static void resize(HWND window, const ViewRect& size)
    {
        // The flags make the call ignore the zero position and the null window order, so only the
        // size changes and the focus stays where it was.
        SetWindowPos(window, nullptr, 0, 0, size.getWidth(), size.getHeight(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

private:
    HWND window;
};

juce::Rectangle<int> clientAreaOf(HWND window)
{
    // GetClientRect counts from the client area's own corner, so right and bottom are its width
    // and height; only the corner needs converting to screen coordinates.
    RECT client{};
    GetClientRect(window, &client);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {origin.x, origin.y, client.right, client.bottom};
}
} // namespace

juce::Image capturePlainView(const juce::File& bundle, std::optional<float> scaleBeforeAttaching,
                             int settleMilliseconds, juce::String& error)
{
    // Declared first and so destroyed last: the component and controller below run code from this
    // module and must be released before it goes.
    auto module = Vst3Module::open(bundle, error);
    if (module == nullptr)
        return {};
    const auto factory = module->readFactory();
    const auto componentClass = classOfCategory(factory, kVstAudioEffectClass);
    const auto controllerClass = classOfCategory(factory, kVstComponentControllerClass);
    // A plug-in that implements both parts in a single class lists no controller class and ends
    // here.
    if (!componentClass || !controllerClass)
    {
        error = bundle.getFullPathName() + " has no separate component and controller classes";
        return {};
    }
    Owned<Vst::IComponent> component(
        static_cast<Vst::IComponent*>(module->createInstance(*componentClass, Vst::IComponent_iid)));
    Owned<Vst::IEditController> controller(static_cast<Vst::IEditController*>(
        module->createInstance(*controllerClass, Vst::IEditController_iid)));
    if (component == nullptr || controller == nullptr || component->initialize(nullptr) != kResultOk ||
        controller->initialize(nullptr) != kResultOk)
    {
        error = "the plug-in's component or controller did not start";
        return {};
    }
    auto componentPoint = queryOwned<Vst::IConnectionPoint>(component.get(), Vst::IConnectionPoint_iid);
    auto controllerPoint = queryOwned<Vst::IConnectionPoint>(controller.get(), Vst::IConnectionPoint_iid);
    // The connection is optional: it is made only if both sides offer a connection point, and the
    // same condition guards the disconnecting below.
    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->connect(controllerPoint.get());
        controllerPoint->connect(componentPoint.get());
    }

    juce::Image picture;
    if (Owned<IPlugView> view(controller->createView(Vst::ViewType::kEditor)); view == nullptr)
        error = "the plug-in made no editor view";
    else
    {
        if (scaleBeforeAttaching)
            if (auto scaling =
                    queryOwned<IPlugViewContentScaleSupport>(view.get(), IPlugViewContentScaleSupport_iid))
                scaling->setContentScaleFactor(*scaleBeforeAttaching);
        // Read after the scale is announced, because the view may answer with a size that depends
        // on it.
        ViewRect size;
        view->getSize(&size);
        // A popup window has no border or title bar, so the view's size can serve as the window's
        // size unchanged.
        auto* window = CreateWindowExW(0, L"STATIC", L"Quorvane Tundravox", WS_POPUP | WS_VISIBLE, 0, 0,
                                       size.getWidth(), size.getHeight(), nullptr, nullptr, nullptr, nullptr);
        Frame frame(window);
        // Set before attaching, so that a resize request made during attached() already reaches
        // the window.
        view->setFrame(&frame);
        if (view->attached(window, kPlatformTypeHWND) != kResultOk)
            error = "the plug-in's view did not attach to a window";
        else
        {
            // Where the view changed its size while attaching without asking, the host follows.
            if (view->getSize(&size) == kResultOk)
                Frame::resize(window, size);
            // The view paints from messages, so the loop must run before the screen is read.
            juce::MessageManager::getInstance()->runDispatchLoopUntil(settleMilliseconds);
            picture = captureScreen(clientAreaOf(window));
            view->removed();
        }
        // The view must let go of the frame, a local of this block, before the frame goes out of
        // scope; the view itself is released just after.
        view->setFrame(nullptr);
        DestroyWindow(window);
    }
    if (componentPoint != nullptr && controllerPoint != nullptr)
    {
        componentPoint->disconnect(controllerPoint.get());
        controllerPoint->disconnect(componentPoint.get());
    }
    controllerPoint.reset();
    componentPoint.reset();
    controller->terminate();
    component->terminate();
    return picture;
}

} // namespace tundra::host
