/*
 * Runs a program as a child and talks to it line by line, with its stdin and stdout on pipes and
 * its stderr in a log file. ReadLine moves bytes from the pipe into `pending` and cuts lines off
 * its front, so one read may serve several calls. Wait collects the exit status once and keeps it
 * in exitCode, which Signal and the destructor consult before they use the process id.
 */
#include "support/LineProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <fstream>
#include <iterator>

LineProcess::LineProcess(const std::string& program, const std::vector<std::string>& arguments,
                         const std::filesystem::path& logFile)
    : logFile(logFile) {
    int inPipe[2];
    int outPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0) {
        return;
    }
    child = fork();
    if (child < 0) {
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1]}) {
            close(fd);
        }
        return;
    }
    if (child == 0) {
        const int log = open(logFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(inPipe[0], STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], log}) {
            close(fd);
        }
        std::vector<std::string> copies = arguments;
        std::string name = program;
        std::vector<char*> argv{name.data()};
        for (std::string& argument : copies) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execvp(name.c_str(), argv.data());
        _exit(127);
    }
    // If the parent kept its copy of the output's write end, the child's exit would never show as
    // end of file.
    close(inPipe[0]);
    close(outPipe[1]);
    input = inPipe[1];
    output = outPipe[0];
    // A child that died must show as a failed write, not kill the test with SIGPIPE.
    std::signal(SIGPIPE, SIG_IGN);
}

// Kills before waiting, so a hung child cannot block the destructor.
LineProcess::~LineProcess() {
    if (child > 0 && !exitCode) {
        kill(child, SIGKILL);
        Wait();
    }
    CloseInput();
    if (output >= 0) {
        close(output);
    }
}

bool LineProcess::WriteLine(const std::string& line) {
    const std::string text = line + "\n";
    std::size_t written = 0;
    // A pipe may take only part of the text; the rest goes out in further rounds.
    while (input >= 0 && written < text.size()) {
        const ssize_t now = write(input, text.data() + written, text.size() - written);
        if (now <= 0) {
            return false;
        }
        written += static_cast<std::size_t>(now);
    }
    return input >= 0;
}

std::optional<std::string> LineProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Looked at before the deadline and outputEnded, so buffered lines are still delivered
        // after the child has gone. With "a\nb" pending, "a" is returned and "b" waits for its
        // newline.
        const std::size_t end = pending.find('\n');
        if (end != std::string::npos) {
            std::string line = pending.substr(0, end);
            pending.erase(0, end + 1);
            return line;
        }
        // Recomputed each round, so output arriving in pieces does not extend the timeout.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (outputEnded || output < 0 || left.count() <= 0) {
            return std::nullopt;
        }
        pollfd watched{output, POLLIN, 0};
        if (poll(&watched, 1, static_cast<int>(left.count())) <= 0) {
            continue;
        }
        std::array<char, 4096> buffer{};
        const ssize_t got = read(output, buffer.data(), buffer.size());
        if (got <= 0) {
            outputEnded = true;
        } else {
            pending.append(buffer.data(), static_cast<std::size_t>(got));
        }
    }
}

void LineProcess::CloseInput() {
    if (input >= 0) {
        close(input);
        // Marks the pipe as closed, so a second call cannot close a descriptor number that has
        // since been reused.
        input = -1;
    }
}

void LineProcess::Signal(int signal) {
    // Once the child is reaped, its id may belong to another process.
    if (child > 0 && !exitCode) {
        kill(child, signal);
    }
}

int LineProcess::Wait() {
    // waitpid can collect a child only once, so later calls answer from exitCode; with no child
    // the result is -1.
    if (!exitCode && child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
        exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return exitCode.value_or(-1);
}

// Reads the file afresh on each call, so it also shows what a running child has logged so far.
std::string LineProcess::Log() const {
    std::ifstream in(logFile);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
