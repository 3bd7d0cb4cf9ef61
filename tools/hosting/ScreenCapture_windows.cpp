/*
 * Copies a rectangle of the screen into a memory bitmap, reads that back as 32-bit pixels and
 * returns them as a software image, or a null image when the copy or the reading fails.
 */
#include "hosting/XDisplay.h"

#include <windows.h>

namespace tundra::host
{

// The screen's pixels in an area, through GDI: what the editor's window shows there.
juce::Image captureScreen(juce::Rectangle<int> area)
{
    auto* screen = GetDC(nullptr);
    auto* memory = CreateCompatibleDC(screen);
    auto* bitmap = CreateCompatibleBitmap(screen, area.getWidth(), area.getHeight());
    auto* previous = SelectObject(memory, bitmap);
    const auto copied =
        BitBlt(memory, 0, 0, area.getWidth(), area.getHeight(), screen, area.getX(), area.getY(), SRCCOPY);
    // GetDIBits needs the bitmap not to be selected into a device context, and so does
    // DeleteObject further down.
    SelectObject(memory, previous);

    juce::Image image;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = area.getWidth();
    // A negative height asks for the top row first, so pixel (x, y) is at y * width + x; 32-bit
    // rows have no padding.
    info.bmiHeader.biHeight = -area.getHeight();
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<juce::uint32> pixels((size_t) (area.getWidth() * area.getHeight()));
    if (copied &&
        GetDIBits(memory, bitmap, 0, (UINT) area.getHeight(), pixels.data(), &info, DIB_RGB_COLORS) != 0)
    {
        image = juce::Image(juce::Image::RGB, area.getWidth(), area.getHeight(), false,
                            juce::SoftwareImageType());
        const juce::Image::BitmapData out(image, juce::Image::BitmapData::writeOnly);
        // The top byte of a BI_RGB pixel carries no alpha, so it is set to opaque here.
        for (int y = 0; y < area.getHeight(); ++y)
            for (int x = 0; x < area.getWidth(); ++x)
                out.setPixelColour(x, y,
                                   juce::Colour(0xff000000 | pixels[(size_t) (y * area.getWidth() + x)]));
    }
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return image;
}

} // namespace tundra::host
