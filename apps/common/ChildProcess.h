#ifndef OIVNORV_APPS_CHILDPROCESS_H
#define OIVNORV_APPS_CHILDPROCESS_H

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The child's end of the pipe to its parent (checkInChild). Each call is one
// write of a few bytes, so that calls from two threads never interleave.
class ChildChannel {
public:
    explicit ChildChannel(int fd) : fd_(fd) {}

    // How many bytes the child's reading has consumed so far, and whether
    // its file is at its end.
    void progress(std::uint64_t consumed, bool atEnd) const;
    // The reading is over: the checks that follow make no progress to report.
    void readingOver() const;

private:
    friend struct ChildSide;
    friend void childPassed();
    void send(char kind, const std::string& payload) const;
    int fd_;
};

// How long the parent lets the child check.
struct ChildLimits {
    int seconds;       // the whole check, until it passes
    int stallSeconds;  // while reading: without progress
};

// How a check run in a child process went.
struct ChildOutcome {
    enum Kind {
        Checked,     // this is the child: the check passed, go on as the program
        Ended,       // the parent: the child passed and has ended, with exitStatus or signal
        Failed,      // the check failed; records has what it sent (or none: exitStatus)
        Signalled,   // a signal ended the child while it checked
        Late,        // still checking at the time limit: killed
        Stalled,     // its reading made no progress for the stall limit: killed
        NotStarted,  // no pipe or no child; error says why
    };
    Kind kind = NotStarted;
    int exitStatus = -1;   // Ended, Failed: the child's exit status, -1 if it had none
    int signal = 0;        // Ended, Signalled: the signal that ended it, or 0
    bool atEnd = false;    // Stalled: its file was at its end
    std::vector<std::string> records;
    std::string error;
};

// Runs check in a child process, as desktop thumbnailers do with files that
// could break a reader. A check that returns records has failed: they go to
// the parent, each ended by a null character, and the child exits. A check
// that returns none has passed its first part: the child returns Checked, to
// go on as the program, and once it has done what it still counts as
// checking, calls childPassed. The parent then waits for its end
// (forwarding the signals that would end a program to it) and returns Ended;
// so it does for a child that exits on its own after Checked.
// While it checks, a fault ends the child with its signal rather than a
// sanitizer's report, and the parent kills it at limits.seconds, or when it
// reports no progress for limits.stallSeconds before its reading is over.
// The child dies with its parent.
ChildOutcome checkInChild(const std::function<std::vector<std::string>(const ChildChannel&)>& check,
                          const ChildLimits& limits);

// In a child that checkInChild returned Checked to: tells the parent that
// the check has passed, and puts the fault handlers back. Elsewhere, or a
// second time, nothing.
void childPassed();

#endif
