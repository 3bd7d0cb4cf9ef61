/*
 * Starts a child process with its output redirected, then collects that output and the exit code.
 * The constructor prepares the arguments and variables, opens the streams and forks; finish()
 * drains both streams to their end, reaps the child and sets pid back to -1, so that a later
 * finish() or the destructor does nothing more. When running() has already reaped the child,
 * finish() takes the status saved there. Destroying an unfinished run waits for the program.
 */
#include "module/ProgramRun.h"

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace tundra::test
{

namespace
{
// The pointers lead into the strings' own buffers, so the vector must outlive the result
// unchanged. exec finds the end of the list by the closing null.
std::vector<char*> pointersTo(std::vector<std::string>& strings)
{
    std::vector<char*> result;
    for (auto& s : strings)
        result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// Writes into the pipe until it holds no more; returns how much it took.
size_t fill(int pipeEnd)
{
    const auto flags = fcntl(pipeEnd, F_GETFL);
    fcntl(pipeEnd, F_SETFL, flags | O_NONBLOCK);
    const std::string block(4096, '.');
    size_t written = 0;
    // Whole pages first, then byte by byte into what is left of the last one.
    for (const size_t size : {block.size(), size_t(1)})
        for (ssize_t got = 0; (got = write(pipeEnd, block.data(), size)) > 0;)
            written += (size_t) got;
    // The child shares these flags with its copy of the pipe end: left non-blocking, its writes to
    // a full pipe would fail instead of waiting.
    fcntl(pipeEnd, F_SETFL, flags);
    return written;
}
} // namespace

std::string programPath()
{
    return TUNDRAVOX_PROGRAM;
}

ProgramRun::ProgramRun(std::vector<std::string> command,
                       const std::map<std::string, std::string>& environment, Output output)
{
    std::vector<std::string> variables;
    for (auto** entry = environ; *entry != nullptr; ++entry)
    {
        const std::string variable(*entry);
        // "PATH=/bin" is looked up as "PATH". A match is dropped here and comes back below only if
        // its new value isn't empty.
        if (environment.count(variable.substr(0, variable.find('='))) == 0)
            variables.push_back(variable);
    }
    for (const auto& [name, value] : environment)
        if (!value.empty())
            variables.push_back(name + "=" + value);
    auto argv = pointersTo(command);
    auto envp = pointersTo(variables);

    int out[2], err[2];
    const auto opened = output == Output::terminal
                            ? openpty(&out[0], &out[1], nullptr, nullptr, nullptr) == 0 && pipe(err) == 0
                            : pipe(out) == 0 && pipe(err) == 0;
    if (!opened)
        return;
    if (output == Output::held)
        filler = fill(out[1]);
    pid = fork();
    if (pid == 0)
    {
        dup2(out[1], STDOUT_FILENO);
        dup2(output == Output::terminal ? out[1] : err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        execvpe(argv[0], argv.data(), envp.data());
        // Reached only when exec fails; _exit skips the exit handlers and stdio buffers copied
        // from the parent.
        _exit(127);
    }
    // While the parent held a write end open, finish() would never see that stream end.
    close(out[1]);
    close(err[1]);
    outPipe = out[0];
    errPipe = err[0];
}

ProgramRun::~ProgramRun()
{
    if (pid > 0)
        finish();
}

void ProgramRun::signal(int number) const
{
    if (pid > 0)
        kill(pid, number);
}

bool ProgramRun::running()
{
    if (pid <= 0 || ended)
        return false;
    ended = waitpid(pid, &endStatus, WNOHANG) == pid;
    return !ended;
}

ProgramResult ProgramRun::finish()
{
    ProgramResult result;
    if (pid <= 0)
        return result;
    pollfd streams[] = {{outPipe, POLLIN, 0}, {errPipe, POLLIN, 0}};
    std::string* texts[] = {&result.out, &result.err};
    for (int open = 2; open > 0;)
    {
        // Waiting on both streams at once keeps the program from blocking on one full pipe while
        // the other is read. poll skips entries whose descriptor is -1.
        if (poll(streams, 2, -1) < 0)
            break;
        for (int i = 0; i < 2; ++i)
        {
            if (streams[i].fd < 0 || streams[i].revents == 0)
                continue;
            char buffer[4096];
            // A terminal whose other end has closed reads as an error rather than as the end.
            const auto got = read(streams[i].fd, buffer, sizeof(buffer));
            if (got > 0)
                texts[i]->append(buffer, (size_t) got);
            else
            {
                close(streams[i].fd);
                streams[i].fd = -1;
                --open;
            }
        }
    }
    int status = endStatus;
    if (!ended)
        waitpid(pid, &status, 0);
    pid = -1;
    // The filler went in first, so it comes out first: 65536 filler bytes and then "ok" leave
    // "ok".
    result.out.erase(0, filler);
    // Exit code 3 gives 3; an end by SIGTERM (15) gives 143.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

ProgramResult runProgram(const std::vector<std::string>& args,
                         const std::map<std::string, std::string>& environment, Output output)
{
    std::vector<std::string> command{TUNDRAVOX_PROGRAM};
    command.insert(command.end(), args.begin(), args.end());
    return ProgramRun(command, environment, output).finish();
}

ProgramResult runCommand(const std::vector<std::string>& command)
{
    return ProgramRun(command).finish();
}

} // namespace tundra::test
