/*
 * Forks a child to run a check and judges it from the messages it sends through a pipe and from
 * the way it ends. ChildSide::run does the child's part: it sends either the records of a failure
 * or a go-on byte, after which checkInChild returns in the child too. The parent polls the pipe,
 * lets Heard take the messages apart, and stops at the pass, at the pipe's end or at a time limit;
 * then it waits for the child and derives the outcome. Two globals link the steps: forwardTo for
 * the parent's signal handler, passing for the later call of childPassed.
 */
#include "ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>

namespace {

// What goes through the pipe: a kind, then for a record its length and text.
constexpr char progressKind = 'p';  // 8 bytes consumed, 1 byte at the end
constexpr char readingOverKind = 'o';
constexpr char goingOnKind = 'g';   // the check's first part passed
constexpr char passedKind = 'k';
constexpr char recordKind = 'r';    // 4 bytes length, the text

// Set to their default action while the child checks, so that a fault shows in its wait status as
// a signal.
constexpr int faults[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// The signals that end a program from outside, forwarded to the child.
constexpr int endings[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// A global because a signal handler is given nothing but the signal's number; -1 when there is no
// child to forward to.
pid_t forwardTo = -1;

// A child's, between Checked and childPassed.
struct Passing {
    // Not negative only between a passed check and childPassed, which takes it as the sign that
    // there is something to do.
    int fd = -1;
    struct sigaction kept[std::size(faults)];
} passing;

void forwardCB(int signal)
{
    // The test matters: kill with -1 would signal all processes the user may signal.
    if (forwardTo > 0)
        kill(forwardTo, signal);
}

bool writeAll(int fd, const char* data, size_t size)
{
    // A write may be interrupted, or take only part of the data, so it goes on from where the last
    // one stopped.
    for (size_t at = 0; at < size;) {
        const ssize_t written = write(fd, data + at, size - at);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        at += size_t(written);
    }
    return true;
}

// What the parent has been told so far.
struct Heard {
    // A read may end in the middle of a message; the beginning stays here until the rest has come.
    std::string bytes;  // not yet taken apart
    std::uint64_t consumed = 0;
    bool atEnd = false;
    bool readingOver = false;
    bool goingOn = false;
    bool passed = false;
    std::vector<std::string> records;

    // Takes apart the messages received whole; true when consumed grew.
    bool take()
    {
        bool grew = false;
        size_t at = 0;
        while (at < bytes.size()) {
            const char kind = bytes[at];
            if (kind == progressKind) {
                // Kind, 8 bytes of count and 1 byte of end flag: 10 in all.
                if (bytes.size() - at < 10)
                    break;
                std::uint64_t now;
                std::memcpy(&now, &bytes[at + 1], 8);
                // Only a higher count is progress; a child that repeats the same count still runs
                // into the stall limit.
                grew = grew || now > consumed;
                consumed = std::max(consumed, now);
                atEnd = bytes[at + 9] != 0;
                at += 10;
            } else if (kind == recordKind) {
                if (bytes.size() - at < 5)
                    break;
                std::uint32_t length;
                std::memcpy(&length, &bytes[at + 1], 4);
                // A record "abc" takes 1 + 4 + 3 = 8 bytes; with fewer received it is left for the
                // next call.
                if (bytes.size() - at - 5 < length)
                    break;
                records.push_back(bytes.substr(at + 5, length));
                at += 5 + length;
            } else {
                // The other kinds are a single byte without payload.
                readingOver = readingOver || kind == readingOverKind;
                goingOn = goingOn || kind == goingOnKind;
                passed = passed || kind == passedKind;
                at += 1;
            }
        }
        bytes.erase(0, at);
        return grew;
    }
};

}  // namespace

void ChildChannel::send(char kind, const std::string& payload) const
{
    std::string message(1, kind);
    message += payload;
    writeAll(fd_, message.data(), message.size());
}

void ChildChannel::progress(std::uint64_t consumed, bool atEnd) const
{
    char payload[9];
    // In the machine's own byte order, which Heard::take can copy straight back, as both ends run
    // on the same machine.
    std::memcpy(payload, &consumed, 8);
    payload[8] = atEnd ? 1 : 0;
    send(progressKind, std::string(payload, sizeof(payload)));
}

void ChildChannel::readingOver() const
{
    send(readingOverKind, std::string());
}

// The child's side of checkInChild.
struct ChildSide {
    static void run(const std::function<std::vector<std::string>(const ChildChannel&)>& check,
                    int fd, ChildOutcome& outcome)
    {
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        for (size_t i = 0; i < std::size(faults); ++i) {
            struct sigaction plain {};
            plain.sa_handler = SIG_DFL;
            // Keeps the action that was set before, for childPassed to put back.
            sigaction(faults[i], &plain, &passing.kept[i]);
        }
        const ChildChannel channel(fd);
        const std::vector<std::string> records = check(channel);
        if (!records.empty()) {
            for (const std::string& record : records) {
                const std::uint32_t length = std::uint32_t(record.size());
                std::string payload(reinterpret_cast<const char*>(&length), 4);
                channel.send(recordKind, payload + record);
            }
            // _exit, not exit: the exit handlers copied from the parent must not run in the child
            // as well.
            _exit(1);
        }
        // From here on the parent takes an exit of the child for the program's own, not for a
        // failed check.
        channel.send(goingOnKind, std::string());
        passing.fd = fd;
        outcome.kind = ChildOutcome::Checked;
    }
};

void childPassed()
{
    // True in the parent, in a process that checked nothing, and on a second call.
    if (passing.fd < 0)
        return;
    ChildChannel(passing.fd).send(passedKind, std::string());
    close(passing.fd);
    passing.fd = -1;
    for (size_t i = 0; i < std::size(faults); ++i)
        sigaction(faults[i], &passing.kept[i], nullptr);
}

ChildOutcome checkInChild(const std::function<std::vector<std::string>(const ChildChannel&)>& check,
                          const ChildLimits& limits)
{
    ChildOutcome outcome;
    int channel[2];
    if (pipe(channel) != 0) {
        outcome.error = std::strerror(errno);
        return outcome;
    }
    std::fflush(nullptr);  // nothing buffered is written twice
    // Taken before the fork, so that the child can compare it with its parent's number and notice
    // that it was orphaned.
    const pid_t parent = getpid();
    const pid_t child = fork();
    if (child < 0) {
        outcome.error = std::strerror(errno);
        close(channel[0]);
        close(channel[1]);
        return outcome;
    }
    if (child == 0) {
        close(channel[0]);
        if (getppid() != parent)  // the parent has gone already
            _exit(1);
        ChildSide::run(check, channel[1], outcome);
        return outcome;
    }
    // Without this the parent would hold a writing end itself, and read would not report the
    // pipe's end when the child dies.
    close(channel[1]);
    // Set before the handlers are installed, so that the first signal they catch already has a
    // target.
    forwardTo = child;
    struct sigaction kept[std::size(endings)];
    for (size_t i = 0; i < std::size(endings); ++i) {
        struct sigaction forward {};
        forward.sa_handler = forwardCB;
        sigaction(endings[i], &forward, &kept[i]);
    }

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto deadline = start + std::chrono::seconds(limits.seconds);
    const auto stall = std::chrono::seconds(limits.stallSeconds);
    auto lastProgress = start;
    Heard heard;
    bool killed = false;
    while (!heard.passed) {
        const auto now = Clock::now();
        if (now >= deadline) {
            outcome.kind = ChildOutcome::Late;
            killed = true;
            break;
        }
        // Stalling counts only while reading; afterwards the whole limit alone applies.
        if (!heard.readingOver && now - lastProgress >= stall) {
            outcome.kind = ChildOutcome::Stalled;
            outcome.atEnd = heard.atEnd;
            killed = true;
            break;
        }
        pollfd ready = {channel[0], POLLIN, 0};
        // Waits at most 100 ms, so that both limits are looked at again even while the child is
        // silent.
        const int polled = poll(&ready, 1, 100);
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
        heard.bytes.append(buffer, size_t(got));
        if (heard.take())
            lastProgress = Clock::now();
    }
    close(channel[0]);
    if (killed)
        kill(child, SIGKILL);
    int status = 0;
    // A forwarded signal interrupts the wait too, so it is taken up again.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // Once waited for, the child's number may be given to another process, so forwarding stops.
    forwardTo = -1;
    for (size_t i = 0; i < std::size(endings); ++i)
        sigaction(endings[i], &kept[i], nullptr);
    // The kind is set already, and the status would only tell of the SIGKILL sent above.
    if (killed)
        return outcome;
    // A program that ends on its own before the check's last part (its
    // display or its context missing) has said why.
    if (heard.passed || (heard.goingOn && WIFEXITED(status))) {
        outcome.kind = ChildOutcome::Ended;
        outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    } else if (WIFSIGNALED(status)) {
        // A signal before the pass counts against the check, even after its first part.
        outcome.kind = ChildOutcome::Signalled;
        outcome.signal = WTERMSIG(status);
    } else {
        // Left here: an exit before the go-on byte, with the records if some were sent.
        outcome.kind = ChildOutcome::Failed;
        outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        outcome.records = heard.records;
    }
    return outcome;
}
