#pragma once

#include "hosting/ComObjects.h"

#include <pluginterfaces/base/ibstream.h>

#include <cstdint>
#include <vector>

namespace tundra::host::plain
{

// The stream a host hands to getState and setState: bytes in memory with a read and write
// position, which tell their size (ISizeableStream) as most hosts' streams do. Tests derive from
// it to make streams that fail.
class MemoryStream : public HostObject<Steinberg::IBStream>, public Steinberg::ISizeableStream
{
public:
    explicit MemoryStream(std::vector<std::uint8_t> initialBytes = {});

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID wanted, void** object) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return HostObject::addRef(); }
    Steinberg::uint32 PLUGIN_API release() override { return HostObject::release(); }

    const std::vector<std::uint8_t>& bytes() const { return content; }

    Steinberg::tresult PLUGIN_API read(void* buffer, Steinberg::int32 numBytes,
                                       Steinberg::int32* numBytesRead) override;
    Steinberg::tresult PLUGIN_API write(void* buffer, Steinberg::int32 numBytes,
                                        Steinberg::int32* numBytesWritten) override;
    Steinberg::tresult PLUGIN_API seek(Steinberg::int64 position, Steinberg::int32 mode,
                                       Steinberg::int64* result) override;
    Steinberg::tresult PLUGIN_API tell(Steinberg::int64* position) override;
    Steinberg::tresult PLUGIN_API getStreamSize(Steinberg::int64& size) override;
    Steinberg::tresult PLUGIN_API setStreamSize(Steinberg::int64 size) override;

private:
    std::vector<std::uint8_t> content;
    std::size_t cursor = 0;
};

} // namespace tundra::host::plain
