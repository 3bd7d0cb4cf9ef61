#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tundra::testing
{

struct ProgramResult
{
    int exitCode = -1; // or 128 + the signal that ended it
    std::string out, err;
};

// The host program as a child process with stdout and stderr kept apart. environment adds
// or, with an empty value, removes variables of this process's environment.
class ProgramRun
{
public:
    ProgramRun(const std::vector<std::string>& args,
               const std::map<std::string, std::string>& environment = {});
    ~ProgramRun();

    void signal(int number) const;
    // Waits for the end, reading both streams.
    ProgramResult finish();

private:
    int pid = -1, outPipe = -1, errPipe = -1;
};

ProgramResult runProgram(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& environment = {});

} // namespace tundra::testing
