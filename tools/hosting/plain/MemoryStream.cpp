/*
 * Implements a growable byte buffer behind the VST3 stream interfaces. Reads and writes share one
 * cursor, which each moves forward by the bytes it handled, so reading back what was just written
 * takes a seek first. The cursor may stand beyond the end: reads there give nothing, and writes
 * fill the gap.
 */
#include "hosting/plain/MemoryStream.h"

#include <algorithm>
#include <cstring>

namespace tundra::host::plain
{

using namespace Steinberg;

MemoryStream::MemoryStream(std::vector<std::uint8_t> initialBytes)
    : HostObject(IBStream_iid), content(std::move(initialBytes))
{
}

tresult PLUGIN_API MemoryStream::queryInterface(const TUID wanted, void** object)
{
    if (FUnknownPrivate::iidEqual(wanted, ISizeableStream_iid))
    {
        // The class has two interface bases at different addresses, so the pointer must be cast to
        // the one asked for before it becomes a void pointer.
        addRef();
        *object = static_cast<ISizeableStream*>(this);
        return kResultOk;
    }
    return HostObject::queryInterface(wanted, object);
}

tresult PLUGIN_API MemoryStream::read(void* buffer, int32 numBytes, int32* numBytesRead)
{
    if (numBytesRead != nullptr)
        *numBytesRead = 0;
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;
    // The inner min keeps the unsigned subtraction from wrapping when the cursor is past the end.
    // With 10 bytes and the cursor at 8, a request for 4 gives 2; a short read still returns
    // kResultOk.
    const auto count = std::min((std::size_t) numBytes, content.size() - std::min(cursor, content.size()));
    if (count > 0)
        std::memcpy(buffer, content.data() + cursor, count);
    cursor += count;
    if (numBytesRead != nullptr)
        *numBytesRead = (int32) count;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::write(void* buffer, int32 numBytes, int32* numBytesWritten)
{
    if (numBytesWritten != nullptr)
        *numBytesWritten = 0;
    if (numBytes < 0 || (buffer == nullptr && numBytes > 0))
        return kInvalidArgument;
    // resize fills any gap with zeros: 4 bytes, the cursor at 6 and a write of 2 give 8 bytes,
    // with bytes 4 and 5 zero.
    if (content.size() < cursor + (std::size_t) numBytes)
        content.resize(cursor + (std::size_t) numBytes);
    if (numBytes > 0)
        std::memcpy(content.data() + cursor, buffer, (std::size_t) numBytes);
    cursor += (std::size_t) numBytes;
    if (numBytesWritten != nullptr)
        *numBytesWritten = numBytes;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::seek(int64 position, int32 mode, int64* result)
{
    const auto base = mode == kIBSeekSet ? 0 : mode == kIBSeekCur ? (int64) cursor : (int64) content.size();
    if (mode != kIBSeekSet && mode != kIBSeekCur && mode != kIBSeekEnd)
        return kInvalidArgument;
    const auto target = base + position;
    // A target before the start leaves the cursor and result untouched.
    if (target < 0)
        return kResultFalse;
    cursor = (std::size_t) target;
    if (result != nullptr)
        *result = target;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::tell(int64* position)
{
    if (position == nullptr)
        return kInvalidArgument;
    *position = (int64) cursor;
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::getStreamSize(int64& size)
{
    size = (int64) content.size();
    return kResultOk;
}

tresult PLUGIN_API MemoryStream::setStreamSize(int64 size)
{
    if (size < 0)
        return kInvalidArgument;
    // The cursor stays where it is, even when shrinking leaves it beyond the end.
    content.resize((std::size_t) size);
    return kResultOk;
}

} // namespace tundra::host::plain
