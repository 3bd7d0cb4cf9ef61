#pragma once

#include "tundravox/files/OutputFile.h"

#include <juce_graphics/juce_graphics.h>

namespace tundra::cli
{

// PNG or JPEG, as the file's extension says; null with the reason in error for another one.
std::unique_ptr<juce::ImageFileFormat> imageFormatFor(const juce::File& file, juce::String& error);

// Writes the image into the output and moves it into place; false with the reason otherwise.
bool writeImage(const juce::Image& image, juce::ImageFileFormat& format, OutputFile& output,
                juce::String& error);

} // namespace tundra::cli
