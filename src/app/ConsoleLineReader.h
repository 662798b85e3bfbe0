#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

// The lines of a file descriptor, read on a thread of their own, so that the main thread can
// keep a window drawn while no command arrives and notice a quit signal while it waits.
// A last line without its line break still counts; "\r\n" ends a line as "\n" does.
class ConsoleLineReader {
public:
    explicit ConsoleLineReader(int fd);
    // Stops the thread (within a poll interval) and joins it.
    ~ConsoleLineReader();
    ConsoleLineReader(const ConsoleLineReader&) = delete;
    ConsoleLineReader& operator=(const ConsoleLineReader&) = delete;

    // The next line, waiting at most `timeout`; nothing when none came in time or the input
    // has ended.
    std::optional<std::string> Next(std::chrono::milliseconds timeout);
    // True once the input has ended and every line was taken.
    bool Ended();

private:
    // How long the thread waits in one poll before it looks at the stop flag.
    static constexpr int POLL_MILLISECONDS = 50;

    void Read();
    void Split(std::string& pending, bool atEnd);

    int fd;
    std::mutex mutex;
    std::condition_variable arrived;
    std::deque<std::string> lines;
    bool inputEnded = false;
    std::atomic<bool> stopping = false;
    std::thread reader;
};
