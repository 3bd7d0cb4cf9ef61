// A plain Linux host of a VST3 editor, as a host with its own VST3 code and no toolkit hosts it:
// the bare VST3 interfaces (the plain host of tools/hosting/plain), the window through Xlib alone,
// Xlib's default error handler left in place (any X error then ends the process, as it does in
// such hosts), every X connection synchronous so that an error ends it at its request. JUCE is
// here only as the module loader's support library: its windowing is never started.
// It opens the bundle's editor in a top-level window of the view's size, prints
//   attached WINDOW WIDTHxHEIGHT
// and then serves its event loop, taking commands on its standard input:
//   values   prints each parameter's title and normalised value, one "value TITLE V" line each
//   close    removes the view, closes the window and the plug-in, prints "closed" and ends (also
//            on the end of its input)
//   plain-view-host BUNDLE
#include "hosting/Vst3Module.h"
#include "hosting/plain/PlainPlugin.h"
#include "plainview/RunLoop.h"

#include <X11/Xlib.h>
#include <pluginterfaces/gui/iplugview.h>

#include <iostream>
#include <string>
#include <unistd.h>

extern "C" int _Xdebug;

namespace
{
using namespace Steinberg;
using tundra::host::Owned;

// The host's side of the view: its window follows every size the view asks for, and the view
// reaches the host's event loop through it.
class Frame : public tundra::host::HostObject<IPlugFrame>
{
public:
    Frame(Display* d, Window w) : HostObject(IPlugFrame_iid), display(d), window(w) {}

    tresult PLUGIN_API queryInterface(const TUID wanted, void** object) override
    {
        if (FUnknownPrivate::iidEqual(wanted, Linux::IRunLoop_iid))
        {
            loop->addRef();
            *object = loop.get();
            return kResultOk;
        }
        return HostObject::queryInterface(wanted, object);
    }

    tresult PLUGIN_API resizeView(IPlugView* view, ViewRect* size) override
    {
        if (view == nullptr || size == nullptr || size->getWidth() <= 0 || size->getHeight() <= 0)
            return kInvalidArgument;
        XResizeWindow(display, window, (unsigned) size->getWidth(), (unsigned) size->getHeight());
        XFlush(display);
        return view->onSize(size);
    }

    const Owned<tundra::plainview::RunLoop> loop{new tundra::plainview::RunLoop()};

private:
    Display* display;
    Window window;
};

void printValues(Vst::IEditController& controller)
{
    for (int32 index = 0; index < controller.getParameterCount(); ++index)
    {
        Vst::ParameterInfo info{};
        if (controller.getParameterInfo(index, info) != kResultOk)
            continue;
        std::cout << "value " << tundra::host::fromUtf16(info.title, std::size(info.title)) << " "
                  << controller.getParamNormalized(info.id) << "\n";
    }
    std::cout << std::flush;
}

// Runs the loop until the input says close or ends.
void serve(Display* display, Frame& frame, Vst::IEditController& controller)
{
    std::string pending;
    for (;;)
    {
        if (frame.loop->runOnce(STDIN_FILENO))
        {
            char bytes[256];
            const auto count = read(STDIN_FILENO, bytes, sizeof(bytes));
            if (count <= 0)
                return;
            pending.append(bytes, (size_t) count);
        }
        for (auto end = pending.find('\n'); end != std::string::npos; end = pending.find('\n'))
        {
            const auto command = pending.substr(0, end);
            pending.erase(0, end + 1);
            if (command == "close")
                return;
            if (command == "values")
                printValues(controller);
        }
        // The host's own connection: its events are read and dropped, as it selected none it needs.
        while (XPending(display) > 0)
        {
            XEvent event;
            XNextEvent(display, &event);
        }
    }
}

int host(const std::string& bundle)
{
    juce::String error;
    auto module = tundra::host::Vst3Module::open(juce::File(bundle), error);
    auto plugin = module != nullptr ? tundra::host::plain::PlainPlugin::create(*module, error) : nullptr;
    if (plugin == nullptr)
    {
        std::cerr << "plain-view-host: " << error << "\n";
        return 1;
    }
    Owned<IPlugView> view(plugin->controller().createView(Vst::ViewType::kEditor));
    if (view == nullptr || view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        std::cerr << "plain-view-host: the plug-in made no X11 editor view\n";
        return 1;
    }
    auto* display = XOpenDisplay(nullptr);
    if (display == nullptr)
    {
        std::cerr << "plain-view-host: cannot open the display\n";
        return 1;
    }
    ViewRect size;
    view->getSize(&size);
    const auto window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0,
                                            (unsigned) std::max(size.getWidth(), 1),
                                            (unsigned) std::max(size.getHeight(), 1), 0, 0, 0);
    XStoreName(display, window, "Quorvane Tundravox");
    XMapWindow(display, window);
    XSync(display, False);

    auto status = 0;
    {
        const Owned<Frame> frame(new Frame(display, window));
        view->setFrame(frame.get());
        if (view->attached(reinterpret_cast<void*>(window), kPlatformTypeX11EmbedWindowID) != kResultOk)
        {
            std::cerr << "plain-view-host: the view did not attach to the window\n";
            status = 1;
        }
        else
        {
            view->getSize(&size);
            std::cout << "attached 0x" << std::hex << window << std::dec << " " << size.getWidth() << "x"
                      << size.getHeight() << std::endl;
            serve(display, *frame, plugin->controller());
            view->removed();
        }
        view->setFrame(nullptr);
        view.reset();
    }
    XDestroyWindow(display, window);
    XCloseDisplay(display);
    plugin.reset();
    module.reset();
    if (status == 0)
        std::cout << "closed" << std::endl;
    return status;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::cerr << "usage: plain-view-host BUNDLE\n";
        return 2;
    }
    _Xdebug = 1;
    return host(argv[1]);
}
