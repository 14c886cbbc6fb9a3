#ifndef OIVNORVNODES_TESTS_RUNPROGRAM_H
#define OIVNORVNODES_TESTS_RUNPROGRAM_H

#include <string>
#include <vector>

#include <sys/types.h>

// What a program did, run to its end.
struct ProgramRun {
    int exitCode = -1;  // -1 when it could not start or a signal ended it
    int signal = 0;     // the signal that ended it, or 0
    bool timedOut = false;  // killed at the time limit
    std::string out;    // its standard output
    std::string err;    // its standard error
};

// A new empty directory, removed with all it holds when the object goes.
class TemporaryDirectory {
public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::string& path() const { return path_; }
    // path()/name
    std::string file(const std::string& name) const { return path_ + "/" + name; }
    // Writes text to path()/name and returns that path.
    std::string write(const std::string& name, const std::string& text) const;
    // The names it holds, sorted.
    std::vector<std::string> list() const;

private:
    std::string path_;
};

// A program started with the arguments and no standard input, without the
// environment variables named in unset; its output is kept until it ends.
class ProgramProcess {
public:
    ProgramProcess(const std::string& path, const std::vector<std::string>& args,
                   const std::vector<std::string>& unset = {});
    // Kills the program if it still runs.
    ~ProgramProcess();
    ProgramProcess(const ProgramProcess&) = delete;
    ProgramProcess& operator=(const ProgramProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Waits for the program's end, or kills it after the seconds (0: no
    // limit).
    ProgramRun wait(double seconds = 0);

private:
    TemporaryDirectory capture_;  // the output
    pid_t pid_ = -1;
};

// Runs the program as ProgramProcess does and waits for it, at most the
// seconds given (0: no limit).
ProgramRun runProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& unset = {}, double seconds = 0);

#endif
