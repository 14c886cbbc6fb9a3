#ifndef OIVNORVNODES_TESTS_RUNPROGRAM_H
#define OIVNORVNODES_TESTS_RUNPROGRAM_H

#include <string>
#include <vector>

// What a program did, run to its end.
struct ProgramRun {
    int exitCode = -1;  // -1 when it could not start or a signal ended it
    std::string out;    // its standard output
    std::string err;    // its standard error
};

// Runs the program with the arguments and no standard input, without the
// environment variables named in unset, and waits for it.
ProgramRun runProgram(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& unset = {});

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

#endif
