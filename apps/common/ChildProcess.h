#ifndef OIVNORV_APPS_CHILDPROCESS_H
#define OIVNORV_APPS_CHILDPROCESS_H

#include <functional>
#include <string>
#include <vector>

// How a job run in a child process ended.
struct ChildOutcome {
    enum Kind {
        Passed,      // the job sent nothing and the child exited with 0
        Failed,      // the child exited otherwise; records has what it sent
        Signalled,   // a signal ended the child
        Late,        // still busy at the time limit: killed
        NotStarted,  // no pipe or no child; error says why
    };
    Kind kind = NotStarted;
    int exitStatus = -1;  // Failed: the child's exit status, -1 if it had none
    int signal = 0;       // Signalled
    std::vector<std::string> records;
    std::string error;
};

// Runs job in a child process, as desktop thumbnailers do with files that
// could break a reader, and waits for it for at most seconds. The records
// the job returns go back through a pipe, each ended by a null character;
// none is a pass. A fault in the child ends it with its signal, not with a
// sanitizer's report.
ChildOutcome runInChild(const std::function<std::vector<std::string>()>& job, int seconds);

#endif
