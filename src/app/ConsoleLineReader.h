#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

// The lines of a file descriptor, read on a thread of their own, so that the main thread can
// keep a window drawn while no command arrives, and notice a quit signal or the end of the
// input while it waits or while a command runs.
// A last line without its line break still counts; "\r\n" ends a line as "\n" does; a NUL
// byte is part of its line. A line longer than `maxLineBytes` is handed on cut to
// maxLineBytes + 1 bytes, so the reader of it sees it is too long and no line costs more
// memory than that. The thread reads ahead at most a few lines: a writer that is faster than
// the commands waits, as it would for a pipe.
class ConsoleLineReader {
public:
    ConsoleLineReader(int fd, std::size_t maxLineBytes);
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
    // Lines read ahead of the one being answered.
    static constexpr std::size_t MAX_WAITING_LINES = 16;

    void Read();
    // Waits until the queue has room; false when the reader is stopping.
    bool WaitForRoom();
    void Take(std::string_view data, bool atEnd);
    void Keep(std::string line);

    int fd;
    std::size_t maxLineBytes;
    std::mutex mutex;
    std::condition_variable arrived;
    std::condition_variable taken;
    std::deque<std::string> lines;
    // The line being read, cut at maxLineBytes + 1 bytes.
    std::string pending;
    bool inputEnded = false;
    std::atomic<bool> stopping = false;
    std::thread reader;
};
