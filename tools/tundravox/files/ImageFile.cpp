/*
 * Picks a JUCE encoder from a file's extension and writes an image through it into an output's
 * partial file, which is committed only once the writing has succeeded.
 */
#include "tundravox/files/ImageFile.h"

namespace tundra::cli
{

std::unique_ptr<juce::ImageFileFormat> imageFormatFor(const juce::File& file, juce::String& error)
{
    if (file.hasFileExtension("png"))
        return std::make_unique<juce::PNGImageFormat>();
    if (file.hasFileExtension("jpg;jpeg"))
    {
        auto jpeg = std::make_unique<juce::JPEGImageFormat>();
        jpeg->setQuality(0.92f);
        return jpeg;
    }
    error =
        "cannot tell the image format from the name " + file.getFileName() + ": give it .png, .jpg or .jpeg";
    return nullptr;
}

bool writeImage(const juce::Image& image, juce::ImageFileFormat& format, OutputFile& output,
                juce::String& error)
{
    {
        juce::FileOutputStream stream(output.partial());
        // The flush comes before the status check, so an error in writing out buffered bytes
        // counts as well.
        if (!stream.openedOk() || !format.writeImageToStream(image, stream) ||
            (stream.flush(), !stream.getStatus().wasOk()))
        {
            error = "cannot write " + output.target().getFullPathName();
            return false;
        }
    }
    // The stream's scope has ended, so the file is closed before it is moved.
    return output.commit(error);
}

} // namespace tundra::cli
