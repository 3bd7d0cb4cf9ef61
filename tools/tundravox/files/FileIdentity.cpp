/*
 * Answers what a path is, whether it is write-protected and which file it names, from metadata
 * alone without reading content. Each question has a Windows version built on attributes and
 * handles and a POSIX one built on stat, chosen at compile time. The functions share no state and
 * ask the system afresh, so an answer describes the moment of the call.
 */
#include "tundravox/files/FileIdentity.h"

#if JUCE_WINDOWS
#include <windows.h>
#else
#include <sys/stat.h>
#endif

namespace tundra::cli
{

#if JUCE_WINDOWS
FileKind kindOf(const juce::File& file)
{
    const auto attributes = GetFileAttributesW(file.getFullPathName().toWideCharPointer());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return FileKind::missing;
    if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return FileKind::folder;
    return (attributes & FILE_ATTRIBUTE_DEVICE) != 0 ? FileKind::other : FileKind::regular;
}

bool isReadOnly(const juce::File& file)
{
    const auto attributes = GetFileAttributesW(file.getFullPathName().toWideCharPointer());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
}

std::optional<FileIdentity> identityOf(const juce::File& file)
{
    // Zero access rights are enough to query metadata, and sharing everything keeps this handle
    // out of other programs' way; backup semantics let folders open as well.
    const auto handle = CreateFileW(file.getFullPathName().toWideCharPointer(), 0,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION information{};
    const auto known = GetFileInformationByHandle(handle, &information) != 0;
    CloseHandle(handle);
    if (!known)
        return std::nullopt;
    // The index comes in two 32-bit halves: high 1 and low 2 give 4294967298.
    return FileIdentity{information.dwVolumeSerialNumber,
                        ((std::uint64_t) information.nFileIndexHigh << 32) | information.nFileIndexLow};
}
#else
FileKind kindOf(const juce::File& file)
{
    struct stat status
    {
    };
    if (stat(file.getFullPathName().toRawUTF8(), &status) != 0)
        return FileKind::missing;
    if (S_ISREG(status.st_mode))
        return FileKind::regular;
    return S_ISDIR(status.st_mode) ? FileKind::folder : FileKind::other;
}

bool isReadOnly(const juce::File& file)
{
    struct stat status
    {
    };
    // 0222 covers the write bits of owner, group and others, so 0444 is read-only and 0644 is not;
    // a missing file gives false.
    return stat(file.getFullPathName().toRawUTF8(), &status) == 0 && (status.st_mode & 0222) == 0;
}

std::optional<FileIdentity> identityOf(const juce::File& file)
{
    struct stat status
    {
    };
    if (stat(file.getFullPathName().toRawUTF8(), &status) != 0)
        return std::nullopt;
    return FileIdentity{(std::uint64_t) status.st_dev, (std::uint64_t) status.st_ino};
}
#endif

} // namespace tundra::cli
