/*
 * Starts the program's own binary again for one benchmark and collects what it reports as text
 * lines over a pipe. Run puts the number of the pipe's write end into the child's environment; in
 * the child ReportFd reads it back, which makes IsCopy true and gives Send somewhere to write. A
 * line is a name, a space and the rest, and Parse sorts the lines into label, error and figures.
 * The parent reads until the pipe closes, then waits for the child to get its exit status and peak
 * memory.
 */
#include "support/FreshProcess.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <vector>

extern char** environ;

namespace bench {

namespace {

// The copy finds the write end of the parent's pipe under this name.
constexpr const char* REPORT_FD = "CORNERMART_BENCH_REPORT_FD";
constexpr const char* LABEL = "label";
constexpr const char* ERROR = "error";

int ReportFd() {
    const char* value = std::getenv(REPORT_FD);
    return value ? std::atoi(value) : -1;
}

// A write may take only part of the line, so the loop carries on from the first unsent byte. On an
// error the rest of the line is dropped.
void Send(const std::string& line) {
    const int fd = ReportFd();
    if (fd < 0) {
        return;
    }
    for (std::size_t sent = 0; sent < line.size();) {
        const ssize_t written = write(fd, line.data() + sent, line.size() - sent);
        if (written <= 0) {
            return;
        }
        sent += static_cast<std::size_t>(written);
    }
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t got; (got = read(fd, buffer, sizeof buffer)) > 0;) {
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

void Parse(const std::string& text, FreshProcess::Result& result) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t space = line.find(' ');
        // With no space in the line, the whole of it is the name and the rest is empty, which
        // strtod reads as 0.
        const std::string name = line.substr(0, space);
        const std::string rest = space == std::string::npos ? "" : line.substr(space + 1);
        if (name == LABEL) {
            result.label = rest;
        } else if (name == ERROR) {
            result.error = rest;
        } else {
            result.values[name] = std::strtod(rest.c_str(), nullptr);
        }
    }
}

}  // namespace

bool FreshProcess::IsCopy() {
    return ReportFd() >= 0;
}

void FreshProcess::Report(std::string_view name, double value) {
    std::ostringstream line;
    // Seventeen significant digits bring a double back unchanged when Parse reads it.
    line.precision(17);
    line << name << ' ' << value << '\n';
    Send(line.str());
}

void FreshProcess::ReportLabel(std::string_view label) {
    Send(std::string(LABEL) + " " + std::string(label) + "\n");
}

void FreshProcess::ReportError(std::string_view error) {
    Send(std::string(ERROR) + " " + std::string(error) + "\n");
}

FreshProcess::Result FreshProcess::Run(const std::string& benchmarkName) {
    Result result;
    int channel[2];
    if (pipe(channel) != 0) {
        result.error = "no pipe to the copy";
        return result;
    }
    // Everything the copy needs is made before the fork: between fork and exec only plain
    // system calls are safe in a program that may have threads.
    // Registered names carry their settings ("/iterations:1").
    const std::string filter = "--benchmark_filter=^" + benchmarkName + "(/|$)";
    const std::string fdSetting = std::string(REPORT_FD) + "=" + std::to_string(channel[1]);
    std::vector<char*> environment;
    for (char** entry = environ; *entry; ++entry) {
        environment.push_back(*entry);
    }
    environment.push_back(const_cast<char*>(fdSetting.c_str()));
    environment.push_back(nullptr);
    char self[] = "/proc/self/exe";
    char* arguments[] = {self, const_cast<char*>(filter.c_str()), nullptr};
    const pid_t child = fork();
    if (child < 0) {
        close(channel[0]);
        close(channel[1]);
        result.error = "fork failed";
        return result;
    }
    if (child == 0) {
        close(channel[0]);
        const int nowhere = open("/dev/null", O_WRONLY);
        dup2(nowhere, STDOUT_FILENO);
        execve(self, arguments, environment.data());
        // Reached only when execve fails. _exit leaves the exit handlers and stdio buffers
        // inherited from the parent alone, and 127 makes Run report an unclean finish.
        _exit(127);
    }
    // The parent's own write end has to go first, or ReadAll would never see the end of the pipe.
    close(channel[1]);
    // Read before waiting: a child blocked on a full pipe would never exit.
    const std::string report = ReadAll(channel[0]);
    close(channel[0]);
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    result.peakResidentMegabytes = static_cast<double>(usage.ru_maxrss) / 1024.0;
    Parse(report, result);
    // A reason sent by the copy itself wins over its exit status.
    if (result.error.empty() && !(WIFEXITED(status) && WEXITSTATUS(status) == 0)) {
        result.error = "the copy running " + benchmarkName + " did not finish cleanly (status " +
                       std::to_string(status) + ")";
    } else if (result.error.empty() && result.values.empty()) {
        result.error = "the copy running " + benchmarkName + " reported nothing";
    }
    return result;
}

}  // namespace bench
