#pragma once

#include <juce_core/juce_core.h>

#include <string>

namespace tundra::test
{

// A file's path as a command-line word.
inline std::string path(const juce::File& file)
{
    return file.getFullPathName().toStdString();
}

// A fresh temporary folder for one test's files, removed with everything in it afterwards.
class ScratchFolder
{
public:
    explicit ScratchFolder(const char* purpose) : root(juce::File::createTempFile(purpose))
    {
        root.createDirectory();
    }
    ~ScratchFolder() { root.deleteRecursively(); }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    juce::File operator[](const char* name) const { return root.getChildFile(name); }

    // Names left behind by an interrupted or failed write.
    juce::StringArray partialFiles() const
    {
        juce::StringArray names;
        for (const auto& entry : juce::RangedDirectoryIterator(root, false, "*", juce::File::findFiles))
            if (entry.getFile().getFileName().contains(".partial-"))
                names.add(entry.getFile().getFileName());
        return names;
    }

    const juce::File root;
};

} // namespace tundra::test
