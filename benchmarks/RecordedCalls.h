#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tundra::bench
{

// The library functions the engine calls per sample: tanh in the saturation and the soft clip,
// log10 in the loudness figure, sin in the LFO. Its square root is an instruction, not a call.
enum LibraryFunction
{
    tanhCall,
    log10Call,
    sinCall,
    libraryFunctions
};

// The arguments the engine passed to each library function, in order, block by block of the
// benchmark signal: block b's arguments of function f are arguments[f][starts[f][b]] up to
// arguments[f][starts[f][b + 1]].
struct RecordedCalls
{
    std::vector<float> arguments[libraryFunctions];
    std::vector<std::uint32_t> starts[libraryFunctions];

    size_t blocks() const { return starts[0].empty() ? 0 : starts[0].size() - 1; }
};

bool writeRecordedCalls(const std::string& path, const RecordedCalls& calls);
// No blocks when the file cannot be read.
RecordedCalls readRecordedCalls(const std::string& path);

} // namespace tundra::bench
