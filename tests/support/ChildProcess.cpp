/*
 * Starts the game with its three standard streams on pipes, sends it the input, gathers both
 * outputs until they close, and then reaps it for the exit code. Parent and child each close the
 * pipe ends they do not use, because a reader sees end of file only when the last write end is
 * gone.
 */
#include "support/ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstring>

namespace {

// Does one read of at most 4096 bytes; end of file or an error clears `open`, which ends the
// caller's interest in that stream.
void ReadAvailable(int fd, std::string& into, bool& open) {
    std::array<char, 4096> buffer{};
    const ssize_t got = read(fd, buffer.data(), buffer.size());
    if (got <= 0) {
        open = false;
        return;
    }
    into.append(buffer.data(), static_cast<std::size_t>(got));
}

}  // namespace

ChildResult RunGame(const std::vector<std::string>& arguments, const std::string& input) {
    int inPipe[2], outPipe[2], errPipe[2];
    if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        dup2(inPipe[0], STDIN_FILENO);
        dup2(outPipe[1], STDOUT_FILENO);
        dup2(errPipe[1], STDERR_FILENO);
        for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) {
            close(fd);
        }
        std::vector<char*> argv;
        std::string binary = CORNERMART_BINARY;
        argv.push_back(binary.data());
        // execv takes writable char pointers, so they point into copies that stay unchanged until
        // the call.
        std::vector<std::string> copies = arguments;
        for (std::string& argument : copies) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        execv(binary.c_str(), argv.data());
        // Reached only if execv fails; _exit skips the exit handlers inherited from the test.
        _exit(127);
    }
    close(inPipe[0]);
    close(outPipe[1]);
    close(errPipe[1]);
    if (!input.empty()) {
        [[maybe_unused]] const ssize_t written = write(inPipe[1], input.data(), input.size());
    }
    // Tells the game that its input is complete.
    close(inPipe[1]);

    ChildResult result;
    bool outOpen = true;
    bool errOpen = true;
    while (outOpen || errOpen) {
        pollfd fds[2] = {{outPipe[0], POLLIN, 0}, {errPipe[0], POLLIN, 0}};
        poll(fds, 2, 1000);
        if (outOpen && (fds[0].revents & (POLLIN | POLLHUP))) {
            ReadAvailable(outPipe[0], result.out, outOpen);
        }
        if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) {
            ReadAvailable(errPipe[0], result.err, errOpen);
        }
    }
    close(outPipe[0]);
    close(errPipe[0]);
    int status = 0;
    waitpid(child, &status, 0);
    // A child ended by SIGKILL (9) reports 137, as in a shell.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}
