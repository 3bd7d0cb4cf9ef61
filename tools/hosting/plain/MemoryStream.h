#pragma once

#include "hosting/ComObjects.h"

#include <pluginterfaces/base/ibstream.h>

#include <cstdint>
#include <vector>

namespace tundra::host::plain
{

// The stream a host hands to getState and setState: bytes in memory with a read and write
// position. Tests derive from it to make streams that fail.
class MemoryStream : public HostObject<Steinberg::IBStream>
{
public:
    explicit MemoryStream(std::vector<std::uint8_t> initialBytes = {});

    const std::vector<std::uint8_t>& bytes() const { return content; }

    Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes,
                                       Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek(Steinberg::int64 position, Steinberg::int32 mode,
                                       Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell(Steinberg::int64* position) override;

private:
    std::vector<std::uint8_t> content;
    std::size_t cursor = 0;
};

} // namespace tundra::host::plain
