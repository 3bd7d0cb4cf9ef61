/*
 * Picks container and encoding from the output's name and the --bits text, without touching the
 * disk. Each choice stays empty until a known value matches, and one left empty ends in an error
 * text.
 */
#include "tundravox/audio/AudioFileWriter.h"

namespace tundra::cli
{

std::optional<OutputFormat> outputFormatFor(const juce::File& file, const juce::String& bits,
                                            juce::String& error)
{
    // Lower case lets TAKE.WAV match .wav.
    const auto extension = file.getFileExtension().toLowerCase();
    std::optional<Container> container;
    if (extension == ".wav")
        container = Container::wav;
#if !JUCE_WINDOWS
    else if (extension == ".aif" || extension == ".aiff")
        container = Container::aiff;
    else if (extension == ".flac")
        container = Container::flac;
#endif
    if (!container)
    {
        error = "cannot tell the format to write from the name " + file.getFileName() +
                ": give it one of the " + "extensions " + writableExtensions();
        return std::nullopt;
    }

    // FLAC stores integers only, hence its own default: take.flac without bits gives 24, take.wav
    // gives 32f.
    const auto defaultBits = *container == Container::flac ? "24" : "32f";
    const auto chosen = bits.isEmpty() ? juce::String(defaultBits) : bits;
    std::optional<Encoding> encoding;
    if (chosen == "16")
        encoding = Encoding::int16;
    else if (chosen == "24")
        encoding = Encoding::int24;
    else if (chosen == "32f" && *container != Container::flac)
        encoding = Encoding::float32;
    // Reached by 32f with FLAC as well as by unknown text.
    if (!encoding)
    {
        error = "--bits takes 16, 24 or 32f (32-bit float, not for FLAC), not '" + chosen + "' for " +
                file.getFileName();
        return std::nullopt;
    }
    return OutputFormat{*container, *encoding};
}

} // namespace tundra::cli
