#pragma once

#include <juce_core/juce_core.h>

#include <cstdint>
#include <optional>

namespace tundra::cli
{

enum class FileKind
{
    missing,
    regular,
    folder,
    other // a device, FIFO or socket
};

// What a path is, following symbolic links.
FileKind kindOf(const juce::File& file);

// The device and file number of an existing file, which tell the same file under any name.
struct FileIdentity
{
    std::uint64_t device = 0, number = 0;
    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && number == other.number;
    }
};
std::optional<FileIdentity> identityOf(const juce::File& file);

// Whether an existing file is marked read-only (for its owner too), whoever runs the program.
bool isReadOnly(const juce::File& file);

} // namespace tundra::cli
