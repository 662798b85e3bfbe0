/*
 * Keeps the input being fed at hand, so that it can be written to a file when the process crashes
 * or a run is reported as failed. Install comes first, since it sets the folder; Feeding then
 * names the target and input before each run. After that either the signal handler or Save writes
 * the file.
 */
#include "fuzz/CrashReport.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// What the handler needs, made before any crash: it may only write and exit.
const char* feedingTarget = "";
// Points to the caller's string without copying it, so that string must stay alive and unchanged
// while it is being fed.
const std::string* feedingInput = nullptr;
std::filesystem::path crashFolder;
std::string crashFile;

// A stack overflow leaves no room on the normal stack, so the handler gets this one of 64 KiB.
std::vector<char> handlerStack(1 << 16);

void WriteText(int fd, const char* text) {
    const ssize_t ignored = write(fd, text, std::strlen(text));
    static_cast<void>(ignored);
}

void OnCrash(int signal) {
    if (feedingInput) {
        const int fd = open(crashFile.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        if (fd >= 0) {
            const ssize_t ignored = write(fd, feedingInput->data(), feedingInput->size());
            static_cast<void>(ignored);
            close(fd);
        }
    }
    WriteText(STDERR_FILENO, "fuzz: CRASH (");
    WriteText(STDERR_FILENO, strsignal(signal));
    WriteText(STDERR_FILENO, ") in ");
    WriteText(STDERR_FILENO, feedingTarget);
    WriteText(STDERR_FILENO, "; the input is in ");
    WriteText(STDERR_FILENO, crashFile.c_str());
    WriteText(STDERR_FILENO, "\n");
    // Ends the process without running exit handlers or static destructors, which could fail in a
    // crashed process.
    _exit(1);
}

}  // namespace

void CrashReport::Install(const std::filesystem::path& folder) {
    // Made absolute so that a later change of working directory does not move the crash file.
    crashFolder = std::filesystem::absolute(folder);
    stack_t alternate{};
    alternate.ss_sp = handlerStack.data();
    alternate.ss_size = handlerStack.size();
    sigaltstack(&alternate, nullptr);
    struct sigaction action {};
    action.sa_handler = OnCrash;
    // SA_RESETHAND restores the default action on entry, so a repeat of the same signal inside the
    // handler ends the process instead of looping.
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (const int signal : {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL}) {
        sigaction(signal, &action, nullptr);
    }
}

void CrashReport::Feeding(const char* target, const std::string& input) {
    // Only the name is built here, once per target; the handler just writes.
    if (crashFile.empty() || std::strcmp(target, feedingTarget) != 0) {
        crashFile = (crashFolder / (std::string("fuzz-crash-") + target + ".input")).string();
    }
    feedingTarget = target;
    feedingInput = &input;
}

std::filesystem::path CrashReport::Save(const std::string& reason) {
    // Needs an earlier call to Feeding, which sets both the file name and the input pointer read
    // here.
    const std::filesystem::path file = crashFile;
    std::ofstream(file, std::ios::binary | std::ios::trunc) << *feedingInput;
    WriteText(STDERR_FILENO, ("fuzz: FAILURE (" + reason + ") in " + feedingTarget +
                              "; the input is in " + crashFile + "\n")
                                 .c_str());
    return file;
}
