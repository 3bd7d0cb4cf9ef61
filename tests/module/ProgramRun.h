#pragma once

#include <map>
#include <string>
#include <vector>

namespace tundra::test
{

struct ProgramResult
{
    int exitCode = -1; // or 128 + the signal that ended it
    std::string out, err;
};

enum class Output
{
    separate, // stdout and stderr on pipes of their own
    terminal, // both on one pseudo-terminal, read into out, as a user at a terminal sees them
    held      // as separate, but stdout's pipe starts full: the program's first line to stdout
              // waits until finish() reads it, which holds the program at that point meanwhile
};

// A program as a child process. environment adds or, with an empty value, removes variables
// of this process's environment.
class ProgramRun
{
public:
    ProgramRun(std::vector<std::string> command, const std::map<std::string, std::string>& environment = {},
               Output output = Output::separate);
    ~ProgramRun();

    void signal(int number) const;
    // Whether the program still runs, without waiting, so that the caller can go on with its own
    // loop meanwhile; its output waits in the pipes for finish(), which holds a program that
    // writes more than a pipe takes until then.
    bool running();
    // Waits for the end, reading both streams.
    ProgramResult finish();

private:
    int pid = -1, outPipe = -1, errPipe = -1;
    bool ended = false;
    int endStatus = 0;
    size_t filler = 0; // bytes in stdout's pipe before the program wrote any
};

// The host program with these arguments, run to its end.
ProgramResult runProgram(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& environment = {},
                         Output output = Output::separate);

// Any other program, such as sox, run to its end.
ProgramResult runCommand(const std::vector<std::string>& command);

// The host program's path.
std::string programPath();

} // namespace tundra::test
