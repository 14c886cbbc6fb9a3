/*
 * Starts a child program with fork and execv and gathers its exit code, signal and output once it
 * has ended. The output goes to two files in a temporary directory that the process object owns,
 * so it can be read until that object goes. pid_ ties the steps together: it is positive while
 * there is a child to wait for or kill, and -1 once the child has been reaped.
 */
#include "RunProgram.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

std::string readAll(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

ProgramProcess::ProgramProcess(const std::string& path, const std::vector<std::string>& args,
                               const std::vector<std::string>& unset)
{
    // The output goes to files rather than pipes: nothing to drain while the
    // program runs.
    const std::string out = capture_.file("out");
    const std::string err = capture_.file("err");
    // execv takes a null-terminated array of pointers that borrow from path and args: for args
    // {"-v", "x"} it holds path, "-v", "x", null.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        const int in = open("/dev/null", O_RDONLY);
        const int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || outFd < 0 || errFd < 0 || dup2(in, 0) < 0 || dup2(outFd, 1) < 0
            || dup2(errFd, 2) < 0)
            _exit(127);
        for (const std::string& name : unset)
            unsetenv(name.c_str());
        execv(path.c_str(), argv.data());
        // Reached only when execv failed. _exit skips the exit handlers and stdio buffers copied
        // from the parent; the caller sees exit code 127.
        _exit(127);
    }
}

ProgramProcess::~ProgramProcess()
{
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        // Reaps the killed child, so that no zombie stays and it has ended before capture_ removes
        // its files.
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
}

ProgramRun ProgramProcess::wait(double seconds)
{
    ProgramRun run;
    if (pid_ <= 0)
        return run;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (true) {
        // With a limit this polls and gives 0 while the child runs; without one it blocks.
        const pid_t ended = waitpid(pid_, &status, seconds > 0 ? WNOHANG : 0);
        if (ended == pid_)
            break;
        if (ended < 0 && errno != EINTR)
            return run;
        // After the kill the loop goes round again until waitpid reaps the child and fills status.
        if (seconds > 0 && std::chrono::steady_clock::now() > deadline) {
            kill(pid_, SIGKILL);
            run.timedOut = true;
        } else if (seconds > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    // The system may reuse a reaped pid, so the destructor must not signal it; a second wait
    // returns a default ProgramRun.
    pid_ = -1;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.signal = WIFSIGNALED(status) && !run.timedOut ? WTERMSIG(status) : 0;
    run.out = readAll(capture_.file("out"));
    run.err = readAll(capture_.file("err"));
    return run;
}

ProgramRun runProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& unset, double seconds)
{
    return ProgramProcess(path, args, unset).wait(seconds);
}

TemporaryDirectory::TemporaryDirectory()
{
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base != nullptr && *base != '\0' ? base : "/tmp")
                        + "/oivnorvnodes-test-XXXXXX";
    // mkdtemp fills in the Xs in place. On failure path_ stays empty and the destructor removes
    // nothing.
    if (mkdtemp(pattern.data()) != nullptr)
        path_ = pattern;
}

TemporaryDirectory::~TemporaryDirectory()
{
    std::error_code ignored;
    if (!path_.empty())
        std::filesystem::remove_all(path_, ignored);
}

std::string TemporaryDirectory::write(const std::string& name, const std::string& text) const
{
    const std::string path = file(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::vector<std::string> TemporaryDirectory::list() const
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
        names.push_back(entry.path().filename().string());
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}
