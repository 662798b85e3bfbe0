/*
 * Replaces the engine's log sink with one that copies each line into a vector, and puts the former
 * sink back on destruction. Nested captures therefore have to end in reverse order of creation,
 * and the outer one receives nothing while the inner one lives.
 */
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Debug.h"

namespace test_support {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

// Every log line written while it lives.
class LogCapture {
public:
    LogCapture()
        : previous(engine::Debug::SetSink([this](engine::LogLevel level, std::string_view text) {
              lines.push_back({level, std::string(text)});
          })) {}
    ~LogCapture() { engine::Debug::SetSink(previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // Matches the whole text and the exact level, so part of a message counts as zero.
    int Count(std::string_view text, engine::LogLevel level = engine::LogLevel::Info) const {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) {
            return l.level == level && l.text == text;
        }));
    }

    std::vector<std::string> Warnings() const {
        std::vector<std::string> found;
        for (const LogLine& line : lines) {
            if (line.level == engine::LogLevel::Warning) {
                found.push_back(line.text);
            }
        }
        return found;
    }

    // Declared before previous, so it already exists when the initializer of previous installs the
    // sink that appends to it.
    std::vector<LogLine> lines;

private:
    engine::Debug::Sink previous;
};

}  // namespace test_support
