#include "ReadProgress.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The bytes the thread has read with read() and its kin, as the system
// counts them ("rchar"); 0 when the system does not say.
std::uint64_t bytesReadBy(int thread)
{
    char path[64];
    std::snprintf(path, sizeof(path), "/proc/self/task/%d/io", thread);
    const int fd = open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    char text[512];
    const ssize_t got = read(fd, text, sizeof(text) - 1);
    close(fd);
    if (got <= 0)
        return 0;
    text[got] = '\0';
    const char* at = std::strstr(text, "rchar:");
    return at != nullptr ? std::strtoull(at + 6, nullptr, 10) : 0;
}

// Whether a reader of fd has nothing more to read: a file's position at its
// size, or a pipe empty and closed by its writers.
bool atEnd(int fd)
{
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0)
        return false;
    if (S_ISREG(status.st_mode))
        return lseek(fd, 0, SEEK_CUR) >= status.st_size;
    pollfd ready = {fd, POLLIN, 0};
    int waiting = 0;
    return poll(&ready, 1, 0) == 1 && (ready.revents & POLLHUP) != 0
        && ioctl(fd, FIONREAD, &waiting) == 0 && waiting == 0;
}

}  // namespace

void ReadProgress::start(int fd)
{
    stop();
    stopping_ = false;
    // A descriptor of its own, sharing the reader's position.
    const int own = fd >= 0 ? fcntl(fd, F_DUPFD_CLOEXEC, 0) : -1;
    watcher_ = std::thread(&ReadProgress::watch, this, int(syscall(SYS_gettid)), own);
}

void ReadProgress::stop()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (watcher_.joinable())
        watcher_.join();
}

void ReadProgress::watch(int thread, int fd)
{
    std::unique_lock<std::mutex> lock(mutex_);
    while (!stopping_) {
        lock.unlock();
        report_(bytesReadBy(thread), atEnd(fd));
        lock.lock();
        wake_.wait_for(lock, std::chrono::milliseconds(100), [this] { return stopping_; });
    }
    if (fd >= 0)
        close(fd);
}
