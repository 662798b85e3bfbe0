/*
 * Splits the bytes of a file descriptor into lines on a background thread and queues them for the
 * caller. Read waits for room, polls and reads; Take cuts each block into lines under the mutex;
 * Next removes them. Of the two condition variables, arrived wakes the caller and taken wakes the
 * thread.
 */
#include "app/ConsoleLineReader.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

// The thread is the last member declared, so it starts only once the queue, mutex and flags it
// uses exist.
ConsoleLineReader::ConsoleLineReader(int fd, std::size_t maxLineBytes)
    : fd(fd), maxLineBytes(maxLineBytes), reader([this] { Read(); }) {}

ConsoleLineReader::~ConsoleLineReader() {
    stopping = true;
    taken.notify_all();
    reader.join();
}

std::optional<std::string> ConsoleLineReader::Next(std::chrono::milliseconds timeout) {
    std::unique_lock lock(mutex);
    arrived.wait_for(lock, timeout, [this] { return !lines.empty() || inputEnded; });
    if (lines.empty()) {
        return std::nullopt;
    }
    std::string line = std::move(lines.front());
    lines.pop_front();
    taken.notify_all();
    return line;
}

bool ConsoleLineReader::Ended() {
    std::lock_guard lock(mutex);
    return inputEnded && lines.empty();
}

void ConsoleLineReader::Read() {
    std::array<char, 65536> buffer{};
    while (WaitForRoom()) {
        pollfd watched{fd, POLLIN, 0};
        const int ready = poll(&watched, 1, POLL_MILLISECONDS);
        if (ready == 0 || (ready < 0 && errno == EINTR)) {
            continue;
        }
        const ssize_t got = ready > 0 ? read(fd, buffer.data(), buffer.size()) : -1;
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // A read error ends the input as its end does: no more commands can come.
        const bool atEnd = got <= 0;
        // A failed poll also arrives here, as got = -1, and ends the input.
        Take(std::string_view(buffer.data(), atEnd ? 0 : static_cast<std::size_t>(got)), atEnd);
        if (atEnd) {
            return;
        }
    }
}

bool ConsoleLineReader::WaitForRoom() {
    std::unique_lock lock(mutex);
    while (!stopping && lines.size() >= MAX_WAITING_LINES) {
        // The destructor sets stopping without the mutex, so its notification can fall between the
        // test and the wait; the timeout makes the loop look again.
        taken.wait_for(lock, std::chrono::milliseconds(POLL_MILLISECONDS));
    }
    return !stopping;
}

void ConsoleLineReader::Take(std::string_view data, bool atEnd) {
    std::lock_guard lock(mutex);
    while (!data.empty()) {
        const std::size_t end = data.find('\n');
        const std::string_view part = data.substr(0, end);
        // pending never exceeds maxLineBytes + 1, so this cannot wrap below zero. With a limit of
        // 4, "abcdefgh" leaves "abcde" and the rest is dropped up to the line break.
        const std::size_t room = maxLineBytes + 1 - pending.size();
        pending.append(part.substr(0, std::min(part.size(), room)));
        if (end == std::string_view::npos) {
            break;
        }
        Keep(std::move(pending));
        pending.clear();
        data.remove_prefix(end + 1);
    }
    if (atEnd) {
        if (!pending.empty()) {
            Keep(std::move(pending));
            pending.clear();
        }
        inputEnded = true;
    }
    arrived.notify_all();
}

void ConsoleLineReader::Keep(std::string line) {
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    lines.push_back(std::move(line));
}
