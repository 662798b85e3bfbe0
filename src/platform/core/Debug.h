#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// The debug log. Lines go to a sink (standard error by default); the switch silences
// informational lines only, so warnings and errors are never lost.
class Debug {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);

    static void SetEnabled(bool enabled);
    static bool Enabled();
    // Returns the previous sink so a test can restore it.
    static Sink SetSink(Sink sink);
    static void ResetSink();
};

}  // namespace engine
