#pragma once

#include <filesystem>
#include <string>

// Keeps the input being fed, so that a crash (a fatal signal, a stack overflow among them)
// leaves it in a file and a line on standard error saying where, before the driver dies.
class CrashReport {
public:
    // Installs the handlers, with a stack of their own so that an overflowed stack can
    // still be reported; crash files go into `folder`.
    static void Install(const std::filesystem::path& folder);
    // The input fed from now on, by `target`. The text must outlive the run.
    static void Feeding(const char* target, const std::string& input);
    // Saves the input being fed as a failure that did not crash (an exception, a hang) and
    // returns the file.
    static std::filesystem::path Save(const std::string& reason);
};
