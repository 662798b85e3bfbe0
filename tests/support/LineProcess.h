#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A child process spoken to a line at a time, for tests that act on what it answered (the
// automation console), signal or kill it halfway, or wait for a script. Its standard error goes
// to a file, so a chatty log can never fill a pipe and stall it.
class LineProcess {
public:
    // Starts `program` (looked up on PATH when it has no slash) with `arguments`.
    LineProcess(const std::string& program, const std::vector<std::string>& arguments,
                const std::filesystem::path& logFile);
    // Kills the child if it still runs, and reaps it.
    ~LineProcess();
    LineProcess(const LineProcess&) = delete;
    LineProcess& operator=(const LineProcess&) = delete;

    // False once the child cannot read any more.
    bool WriteLine(const std::string& line);
    // The next line of standard output without its break; nothing when the output ended or
    // `timeout` of real time passed first.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    void CloseInput();
    void Signal(int signal);
    // Waits for the end: the exit code, or 128 + the signal that ended it.
    int Wait();
    // What the child wrote on standard error so far.
    std::string Log() const;

private:
    pid_t child = -1;
    int input = -1;
    int output = -1;
    std::string pending;
    bool outputEnded = false;
    std::optional<int> exitCode;
    std::filesystem::path logFile;
};
