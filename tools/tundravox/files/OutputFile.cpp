/*
 * Gives new content a place to be written without touching the target until it is whole.
 * OutputFile::create follows links, refuses unsuitable destinations and reserves an empty file in
 * the target's folder; the caller fills it and calls commit, which renames it over the target.
 * Until a commit succeeds the object owns that file and its destructor deletes it, so a caller can
 * give up at any point. The checks come before the reservation, so a refused path leaves nothing
 * on disk.
 */
#include "tundravox/files/OutputFile.h"

#include "tundravox/files/FileIdentity.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>

#if JUCE_WINDOWS
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace tundra::cli
{

namespace
{
// Creates a new file that no one else made, or returns an empty File.
juce::File createExclusively(const juce::File& folder, const juce::String& stem)
{
    juce::Random random;
    // Only a name that is already taken earns another random one, up to 100 tries.
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        const auto file = folder.getChildFile(stem + juce::String::toHexString(random.nextInt64()));
#if JUCE_WINDOWS
        const auto descriptor = _wopen(file.getFullPathName().toWideCharPointer(),
                                       _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
        if (descriptor >= 0)
        {
            _close(descriptor);
            return file;
        }
#else
        // O_EXCL makes the call fail if the name exists, so checking and creating are one step;
        // the umask trims 0666.
        const auto descriptor = open(file.getFullPathName().toRawUTF8(), O_CREAT | O_EXCL | O_WRONLY, 0666);
        if (descriptor >= 0)
        {
            close(descriptor);
            return file;
        }
#endif
        // Any other error, such as a missing permission, would meet the next name as well; errno
        // is left for create to report.
        if (errno != EEXIST)
            break;
    }
    return {};
}

bool moveOver(const juce::File& from, const juce::File& to)
{
#if JUCE_WINDOWS
    return MoveFileExW(from.getFullPathName().toWideCharPointer(), to.getFullPathName().toWideCharPointer(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
#else
    // rename replaces an existing target in one step but cannot cross file systems, which is why
    // both files share a folder.
    return std::rename(from.getFullPathName().toRawUTF8(), to.getFullPathName().toRawUTF8()) == 0;
#endif
}
} // namespace

juce::File followLinks(const juce::File& file)
{
    auto result = file;
    // A loop of links ends where the system would give up too.
    for (int hop = 0; hop < 40 && result.isSymbolicLink(); ++hop)
        result = result.getLinkedTarget();
    return result;
}

juce::String inputProblem(const juce::File& file)
{
    switch (kindOf(file))
    {
    case FileKind::missing:
        return "no such file: " + file.getFullPathName();
    case FileKind::folder:
        return file.getFullPathName() + " is a folder, not an audio file";
    case FileKind::other:
        return file.getFullPathName() + " is a device, FIFO or socket, not an audio file";
    case FileKind::regular:
        break;
    }
    return file.hasReadAccess() ? juce::String()
                                : "cannot read " + file.getFullPathName() + " (permission denied)";
}

std::unique_ptr<OutputFile> OutputFile::create(const juce::File& requested,
                                               const std::vector<juce::File>& inputs, juce::String& error)
{
    const auto destination = followLinks(requested);
    const auto shown =
        requested.getFullPathName() +
        (destination == requested ? juce::String() : " (a link to " + destination.getFullPathName() + ")");
    // A chain that is still on a link after the 40 hops of followLinks is treated as a loop.
    if (destination.isSymbolicLink())
    {
        error = requested.getFullPathName() + " is a loop of symbolic links; it is left alone";
        return nullptr;
    }
    switch (kindOf(destination))
    {
    case FileKind::folder:
        error = shown + " is a folder; give a file name to write";
        return nullptr;
    case FileKind::other:
        error = shown + " is a device, FIFO or socket, not a file; it is left alone";
        return nullptr;
    case FileKind::missing:
        if (!destination.getParentDirectory().isDirectory())
        {
            error = "cannot write " + shown + ": the folder " +
                    destination.getParentDirectory().getFullPathName() + " does not exist";
            return nullptr;
        }
        break;
    case FileKind::regular:
        // Root may write anything: the mode bits still say the owner wants the file kept.
        if (isReadOnly(destination))
        {
            error = shown + " is read-only; it is left alone";
            return nullptr;
        }
        // Comparing identities rather than paths also catches an input reached through a hard link
        // or another spelling. An input that cannot be queried has no identity and so matches
        // nothing.
        if (const auto identity = identityOf(destination))
            for (const auto& input : inputs)
                if (identityOf(input) == identity)
                {
                    error = "the output " + requested.getFullPathName() + " is the input " +
                            input.getFullPathName() + " (the same file); give another output";
                    return nullptr;
                }
        break;
    }

    // For out.wav the name is .out.wav.partial- followed by random hex digits.
    const auto temporary =
        createExclusively(destination.getParentDirectory(), "." + destination.getFileName() + ".partial-");
    if (temporary == juce::File())
    {
        error = "cannot write in " + destination.getParentDirectory().getFullPathName() + " (" +
                juce::String(std::strerror(errno)) + ")";
        return nullptr;
    }
#if !JUCE_WINDOWS
    // A replaced file keeps who may read it.
    struct stat existing
    {
    };
    // The mask drops the file type and keeps the permission bits: 0100640 becomes 0640. For a new
    // target stat fails and the mode from creation stands.
    if (stat(destination.getFullPathName().toRawUTF8(), &existing) == 0)
        chmod(temporary.getFullPathName().toRawUTF8(), existing.st_mode & 07777);
#endif
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<OutputFile>(new OutputFile(destination, temporary));
}

OutputFile::OutputFile(juce::File finalFile, juce::File partialFile)
    : destination(std::move(finalFile)), temporary(std::move(partialFile))
{
}

OutputFile::~OutputFile()
{
    // After a commit the partial name no longer exists; before one, or after a failed one, the
    // file is still this object's to remove.
    if (!committed)
        temporary.deleteFile();
}

bool OutputFile::commit(juce::String& error)
{
    if (!moveOver(temporary, destination))
    {
        error = "cannot replace " + destination.getFullPathName() + " (" +
                juce::String(std::strerror(errno)) + ")";
        return false;
    }
    committed = true;
    return true;
}

} // namespace tundra::cli
