#ifndef OIVNORV_APPS_READPROGRESS_H
#define OIVNORV_APPS_READPROGRESS_H

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

// Watches a file being read on one thread from a thread of its own, and
// reports every tenth of a second how far the reading has got: the bytes the
// reading thread has read from the system (the file, the files and textures
// it names, a pipe as its pieces arrive), and whether the file's position
// is at its end. A reader stuck at the end of a file, filling arrays whose
// count the file gave, reads nothing more, and reports so.
class ReadProgress {
public:
    using Report = std::function<void(std::uint64_t consumed, bool atEnd)>;

    explicit ReadProgress(Report report) : report_(std::move(report)) {}
    ~ReadProgress() { stop(); }
    ReadProgress(const ReadProgress&) = delete;
    ReadProgress& operator=(const ReadProgress&) = delete;

    // On the reading thread, once the file is open: fd is the descriptor the
    // reader reads it through (negative when unknown: a compressed file).
    void start(int fd);
    // Stops the reports; on any thread.
    void stop();

private:
    void watch(int thread, int fd);

    Report report_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::thread watcher_;
};

#endif
