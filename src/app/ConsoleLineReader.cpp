#include "app/ConsoleLineReader.h"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>

ConsoleLineReader::ConsoleLineReader(int fd) : fd(fd), reader([this] { Read(); }) {}

ConsoleLineReader::~ConsoleLineReader() {
    stopping = true;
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
    return line;
}

bool ConsoleLineReader::Ended() {
    std::lock_guard lock(mutex);
    return inputEnded && lines.empty();
}

void ConsoleLineReader::Read() {
    std::string pending;
    std::array<char, 65536> buffer{};
    while (!stopping) {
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
        if (!atEnd) {
            pending.append(buffer.data(), static_cast<std::size_t>(got));
        }
        Split(pending, atEnd);
        if (atEnd) {
            return;
        }
    }
}

void ConsoleLineReader::Split(std::string& pending, bool atEnd) {
    const auto keep = [this](std::string line) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        lines.push_back(std::move(line));
    };
    std::lock_guard lock(mutex);
    std::size_t start = 0;
    for (std::size_t end; (end = pending.find('\n', start)) != std::string::npos; start = end + 1) {
        keep(pending.substr(start, end - start));
    }
    pending.erase(0, start);
    if (atEnd) {
        if (!pending.empty()) {
            keep(std::move(pending));
        }
        inputEnded = true;
    }
    arrived.notify_all();
}
