#pragma once

#include <juce_core/juce_core.h>

#include <memory>
#include <vector>

namespace tundra::cli
{

// A file the program writes, made beside its target and moved over it only when complete,
// so a failure or an interruption leaves the target as it was and no partial file behind.
// Only a new path or an existing regular file is written; a symbolic link is followed and its
// target written; a folder, device, FIFO or socket is refused, and so are a read-only file and
// any of the inputs.
class OutputFile
{
public:
    // Null, with the reason in error, when the path may not be written.
    static std::unique_ptr<OutputFile> create(const juce::File& requested,
                                              const std::vector<juce::File>& inputs, juce::String& error);
    ~OutputFile();

    // Where to write the content.
    const juce::File& partial() const { return temporary; }
    // Where the content lands: the requested path, or the file its links lead to.
    const juce::File& target() const { return destination; }

    // Moves the finished content over the target.
    bool commit(juce::String& error);

private:
    OutputFile(juce::File destination, juce::File temporary);

    juce::File destination, temporary;
    bool committed = false;
};

// The file a path names once symbolic links are followed, whether or not it exists.
juce::File followLinks(const juce::File& file);

// Why the path cannot be used as an input file, or empty when it is a readable regular file.
juce::String inputProblem(const juce::File& file);

} // namespace tundra::cli
