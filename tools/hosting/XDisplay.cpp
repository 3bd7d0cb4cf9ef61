/*
 * Gives plug-in editors an X server to draw on and reads back what it shows. An XDisplay settles
 * which server DISPLAY names, starting a private one if need be; captureScreen and PointerShield
 * then each open a connection of their own through DISPLAY. So the XDisplay has to be made before
 * them and must outlive their use of the server.
 */
#include "hosting/XDisplay.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace tundra::host
{

namespace
{
int ignoreError(Display*, XErrorEvent*)
{
    return 0;
}

// Reads the display number that Xvfb writes once it accepts connections.
int readDisplayNumber(int fd)
{
    // Reading stops at the newline or at end of file, so "57\n" gives 57, while a server that
    // exits without writing gives -1.
    std::string text;
    char c = 0;
    while (read(fd, &c, 1) == 1 && c != '\n')
        text += c;
    return text.empty() ? -1 : std::atoi(text.c_str());
}
} // namespace

void prepareXlibForHosting()
{
    // Xlib requires this before any other Xlib call of the process.
    XInitThreads();
    XSetErrorHandler(ignoreError);
}

void keepOffXServers()
{
    setenv("DISPLAY", ":99999", 1);
}

XDisplay::XDisplay(int width, int height, Use use)
{
    // The existing display is taken on trust of the variable, without connecting. server stays -1,
    // so the destructor stops nothing.
    if (use == Use::existingOrPrivate &&
        juce::SystemStats::getEnvironmentVariable("DISPLAY", {}).isNotEmpty())
    {
        open = true;
        return;
    }

    int pipeFds[2];
    if (pipe(pipeFds) != 0)
    {
        problem = "cannot start Xvfb";
        return;
    }
    const auto screen = juce::String(width) + "x" + juce::String(height) + "x24";
    server = fork();
    if (server == 0)
    {
        close(pipeFds[0]);
        const auto fd = std::to_string(pipeFds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.toRawUTF8(), "-nolisten",
               "tcp", (char*) nullptr);
        // _exit skips the exit handlers and stdio buffers that the child copied from its parent.
        _exit(127);
    }
    // The parent's write end must go before the read: while it stays open, a child that dies
    // silently would never produce end of file and the read would block.
    close(pipeFds[1]);
    const auto number = server > 0 ? readDisplayNumber(pipeFds[0]) : -1;
    close(pipeFds[0]);
    if (number < 0)
    {
        problem = "no display and Xvfb did not start (install xvfb)";
        return;
    }
    setenv("DISPLAY", (":" + std::to_string(number)).c_str(), 1);
    open = true;
}

XDisplay::~XDisplay()
{
    if (server > 0)
    {
        // This also runs when no display number came back, so a child that failed is still reaped
        // and leaves no zombie.
        kill(server, SIGTERM);
        waitpid(server, nullptr, 0);
    }
}

juce::Image captureScreen(juce::Rectangle<int> area)
{
    auto* display = XOpenDisplay(nullptr);
    if (display == nullptr)
        return {};

    XSync(display, False);
    auto* pixels =
        XGetImage(display, DefaultRootWindow(display), area.getX(), area.getY(),
                  (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    juce::Image image;
    if (pixels != nullptr)
    {
        image = juce::Image(juce::Image::RGB, area.getWidth(), area.getHeight(), false,
                            juce::SoftwareImageType());
        const juce::Image::BitmapData out(image, juce::Image::BitmapData::writeOnly);
        // Shifts the mask down to bit 0 and the pixel by as much: with mask 0xff00, pixel 0x336699
        // is shifted by 8 and yields 0x66.
        const auto channel = [](unsigned long pixel, unsigned long mask)
        {
            int shift = 0;
            while (mask != 0 && (mask & 1) == 0)
            {
                mask >>= 1;
                ++shift;
            }
            return (juce::uint8)((pixel >> shift) & mask);
        };
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
            {
                const auto pixel = XGetPixel(pixels, x, y);
                out.setPixelColour(x, y,
                                   juce::Colour(channel(pixel, pixels->red_mask),
                                                channel(pixel, pixels->green_mask),
                                                channel(pixel, pixels->blue_mask)));
            }
        XDestroyImage(pixels);
    }
    XCloseDisplay(display);
    return image;
}

PointerShield::PointerShield(juce::Rectangle<int> area)
{
    display = XOpenDisplay(nullptr);
    if (display == nullptr || area.isEmpty())
        return;
    // Override-redirect, so that a window manager neither frames nor moves it; the parent's visual
    // (a null one is CopyFromParent).
    XSetWindowAttributes attributes{};
    attributes.override_redirect = True;
    // An InputOnly window must have depth 0 and border width 0, or the server refuses it.
    window = XCreateWindow(display, DefaultRootWindow(display), area.getX(), area.getY(),
                           (unsigned int) area.getWidth(), (unsigned int) area.getHeight(), 0, 0, InputOnly,
                           nullptr, CWOverrideRedirect, &attributes);
    XMapRaised(display, window);
    // Waits until the server has handled the mapping, so the shield is up when the constructor
    // returns.
    XSync(display, False);
}

PointerShield::~PointerShield()
{
    if (display == nullptr)
        return;
    // window is still 0 when the area was empty, though the connection was opened and needs
    // closing.
    if (window != 0)
        XDestroyWindow(display, window);
    XCloseDisplay(display);
}

} // namespace tundra::host
