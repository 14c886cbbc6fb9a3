#include "ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

ChildOutcome runInChild(const std::function<std::vector<std::string>()>& job, int seconds)
{
    ChildOutcome outcome;
    int channel[2];
    if (pipe(channel) != 0) {
        outcome.error = std::strerror(errno);
        return outcome;
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    const pid_t child = fork();
    if (child < 0) {
        outcome.error = std::strerror(errno);
        close(channel[0]);
        close(channel[1]);
        return outcome;
    }
    if (child == 0) {
        close(channel[0]);
        for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL})
            signal(fault, SIG_DFL);
        const std::vector<std::string> records = job();
        std::string report;
        for (const std::string& record : records)
            report += record + '\0';
        for (size_t at = 0; at < report.size();) {
            const ssize_t written = write(channel[1], report.data() + at, report.size() - at);
            if (written <= 0)
                break;
            at += size_t(written);
        }
        _exit(records.empty() ? 0 : 1);
    }
    close(channel[1]);

    std::string said;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    bool late = false;
    while (true) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0) {
            late = true;
            break;
        }
        pollfd ready = {channel[0], POLLIN, 0};
        const int polled = poll(&ready, 1, int(std::min<long long>(left, 1000)));
        if (polled < 0 && errno != EINTR)
            break;
        if (polled <= 0)
            continue;
        char buffer[4096];
        const ssize_t got = read(channel[0], buffer, sizeof(buffer));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;  // the child has ended
        said.append(buffer, size_t(got));
    }
    close(channel[0]);
    if (late)
        kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (late) {
        outcome.kind = ChildOutcome::Late;
    } else if (WIFSIGNALED(status)) {
        outcome.kind = ChildOutcome::Signalled;
        outcome.signal = WTERMSIG(status);
    } else if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
        outcome.kind = ChildOutcome::Passed;
    } else {
        outcome.kind = ChildOutcome::Failed;
        outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        for (std::string::size_type at = 0, end; (end = said.find('\0', at)) != std::string::npos;
             at = end + 1)
            outcome.records.push_back(said.substr(at, end - at));
    }
    return outcome;
}
