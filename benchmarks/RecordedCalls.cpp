/*
 * Stores the recorded calls as raw binary and loads them back. For each function in enum order
 * come its starts, then its arguments, each array led by a 64-bit element count. Nothing else
 * marks the layout, so writer and reader must change together.
 */
#include "RecordedCalls.h"

#include <fstream>

namespace tundra::bench
{

namespace
{
template <typename T> void writeArray(std::ofstream& out, const std::vector<T>& values)
{
    const auto size = (std::uint64_t) values.size();
    out.write(reinterpret_cast<const char*>(&size), sizeof size);
    out.write(reinterpret_cast<const char*>(values.data()), (std::streamsize)(size * sizeof(T)));
}

template <typename T> bool readArray(std::ifstream& in, std::vector<T>& values)
{
    std::uint64_t size = 0;
    if (!in.read(reinterpret_cast<char*>(&size), sizeof size))
        return false;
    values.resize((size_t) size);
    return (bool) in.read(reinterpret_cast<char*>(values.data()), (std::streamsize)(size * sizeof(T)));
}
} // namespace

bool writeRecordedCalls(const std::string& path, const RecordedCalls& calls)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    for (int f = 0; f < libraryFunctions; ++f)
    {
        writeArray(out, calls.starts[f]);
        writeArray(out, calls.arguments[f]);
    }
    // Flushing first lets a failure to write out buffered data show in the result.
    return (bool) out.flush();
}

RecordedCalls readRecordedCalls(const std::string& path)
{
    // Written by the recorder of this build, so it is only checked for being whole.
    std::ifstream in(path, std::ios::binary);
    RecordedCalls calls;
    // Starts of 0, 3, 5 mean two blocks and need exactly five arguments; a mismatch gives an empty
    // result, whose blocks() is 0.
    for (int f = 0; f < libraryFunctions; ++f)
        if (!readArray(in, calls.starts[f]) || !readArray(in, calls.arguments[f]) ||
            calls.starts[f].size() != calls.starts[0].size() ||
            (!calls.starts[f].empty() && calls.starts[f].back() != calls.arguments[f].size()))
            return {};
    return calls;
}

} // namespace tundra::bench
