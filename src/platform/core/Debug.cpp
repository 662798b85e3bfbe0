/*
 * Passes each message through Emit to one replaceable sink. The sink and the switch are file-level
 * state shared by all callers.
 */
#include "platform/core/Debug.h"

#include <cstdio>

namespace engine {

namespace {

void WriteToStandardError(LogLevel level, std::string_view message) {
    const char* prefix = level == LogLevel::Error     ? "error: "
                         : level == LogLevel::Warning ? "warning: "
                                                      : "";
    // The explicit length is needed because a string_view need not end in a null character.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
}

bool logEnabled = true;
Debug::Sink currentSink = WriteToStandardError;

void Emit(LogLevel level, std::string_view message) {
    // Only Info consults the switch, so Log is the one entry point that SetEnabled can silence.
    if (level == LogLevel::Info && !logEnabled) {
        return;
    }
    currentSink(level, message);
}

}  // namespace

void Debug::Log(std::string_view message) {
    Emit(LogLevel::Info, message);
}
void Debug::LogWarning(std::string_view message) {
    Emit(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Emit(LogLevel::Error, message);
}

void Debug::SetEnabled(bool enabled) {
    logEnabled = enabled;
}
bool Debug::Enabled() {
    return logEnabled;
}

Debug::Sink Debug::SetSink(Sink sink) {
    Sink previous = std::move(currentSink);
    // An empty sink falls back to standard error, since calling an empty std::function throws.
    currentSink = sink ? std::move(sink) : Sink(WriteToStandardError);
    return previous;
}

void Debug::ResetSink() {
    currentSink = WriteToStandardError;
}

}  // namespace engine
