/*
 * Plays simulation jobs by running this same program as child processes, several at a time, and
 * collects what they leave on disk. Play starts the children, polls them until they exit and then
 * has Finish read each run's summary and timeline. Parent and child share only files in the run's
 * folder, which DrawProgress also reads to estimate how far a run has come. A step that fails
 * stores its message in error and makes Play return nothing, so the message is to be read after
 * that.
 */
#include "app/SimulationLauncher.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/TimelineCsv.h"

namespace {

constexpr auto POLL_INTERVAL = std::chrono::milliseconds(200);
constexpr int BAR_WIDTH = 30;

// Label and seed together name the folder, for example "baseline-seed7". Two jobs with the same
// label and seed would share one folder, so that pair must be unique within a batch.
std::string RunFolderName(const SimulationLauncher::Job& job) {
    return job.label + "-seed" + std::to_string(job.seed);
}

std::string ReadWhole(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The last line of a child's log, to name why it failed.
std::string LastLine(const std::string& text) {
    std::string trimmed = text;
    // Trailing newlines go first; otherwise the text after the last newline would be empty.
    // "a\nb\n" gives "b", and text without a newline is returned whole.
    while (!trimmed.empty() && trimmed.back() == '\n') {
        trimmed.pop_back();
    }
    const std::size_t newline = trimmed.rfind('\n');
    return newline == std::string::npos ? trimmed : trimmed.substr(newline + 1);
}

}  // namespace

// One run from launch to exit. pid is above zero only once the process has been forked, done is
// set when it has been reaped, and exitCode means nothing before that.
struct SimulationLauncher::Child {
    Job job;
    std::filesystem::path folder;
    pid_t pid = -1;
    bool done = false;
    int exitCode = 0;
};

SimulationLauncher::SimulationLauncher(std::filesystem::path program, double hours,
                                       std::filesystem::path runsDir)
    : program(std::move(program)), hours(hours), runsDir(std::move(runsDir)) {}

std::filesystem::path SimulationLauncher::ThisProgram() {
    // The link is resolved to the real path of the running executable, so the children run the
    // same program whatever name it was started by. On an error the path is empty.
    std::error_code failed;
    return std::filesystem::read_symlink("/proc/self/exe", failed);
}

std::optional<std::vector<SimulationRun>> SimulationLauncher::Play(const std::vector<Job>& jobs) {
    std::vector<Child> children;
    for (const Job& job : jobs) {
        children.push_back(Child{job, runsDir / RunFolderName(job)});
    }
    // One child per hardware thread, but no more than there are jobs: 8 threads and 3 jobs give 3.
    // hardware_concurrency may return 0 when the count is unknown, and the lower limit of 1 keeps
    // the loop below from waiting forever.
    const std::size_t parallel = std::max<std::size_t>(
        1, std::min<std::size_t>(std::thread::hardware_concurrency(), children.size()));
    std::size_t next = 0;
    std::size_t running = 0;
    std::size_t finished = 0;
    bool failed = false;
    while (finished < children.size()) {
        // After a failed start nothing more is launched, but the children already running are
        // still waited for, so none is left behind when Play returns.
        while (!failed && running < parallel && next < children.size()) {
            failed = !Start(children[next++]);
            running += failed ? 0 : 1;
        }
        if (failed && running == 0) {
            break;
        }
        std::this_thread::sleep_for(POLL_INTERVAL);
        for (Child& child : children) {
            int status = 0;
            // WNOHANG makes the call return at once, with 0 for a child that still runs. The pid
            // test matters because waitpid with -1 would reap any child, and the done test keeps a
            // reaped pid from being waited for again.
            if (child.pid > 0 && !child.done && waitpid(child.pid, &status, WNOHANG) == child.pid) {
                child.done = true;
                // A child ended by a signal gets 128 plus the signal number, as shells report it:
                // signal 9 becomes 137. It can therefore not pass for a success.
                child.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                --running;
                ++finished;
            }
        }
        DrawProgress(children, finished);
    }
    std::fputc('\n', stderr);
    if (failed) {
        return std::nullopt;
    }
    // Results are read only after all children have exited, when their files are complete. runs[i]
    // belongs to jobs[i], whatever order the children finished in.
    std::vector<SimulationRun> runs(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (!Finish(children[i], runs[i])) {
            return std::nullopt;
        }
    }
    return runs;
}

// A fresh save in a folder of its own; standard output is the summary, standard error the log.
bool SimulationLauncher::Start(Child& child) {
    std::error_code ignored;
    // Files of an earlier run have to go, since an old timeline.csv would be counted as progress.
    // Errors are ignored here because a folder that could not be made shows up when the files
    // below are opened.
    std::filesystem::remove_all(child.folder, ignored);
    std::filesystem::create_directories(child.folder, ignored);
    const std::string summary = (child.folder / "summary.json").string();
    const std::string log = (child.folder / "log.txt").string();
    const int out = open(summary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0 || err < 0) {
        error = child.folder.string() + ": the run's folder cannot be written";
        return false;
    }
    std::vector<std::string> arguments{program.string(),
                                       "--headless",
                                       "--autoplay",
                                       "--seconds",
                                       std::to_string(std::llround(hours * 3600.0)),
                                       "--seed",
                                       std::to_string(child.job.seed),
                                       "--save-dir",
                                       (child.folder / "save").string(),
                                       "--report",
                                       (child.folder / "timeline.csv").string(),
                                       "--content",
                                       child.job.contentDir.string()};
    // argv only points into the strings of arguments, so that vector must not change before execv.
    // The list is built before fork, which leaves the child little to do but redirect and execute,
    // and execv needs the null at its end.
    std::vector<char*> argv;
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    child.pid = fork();
    if (child.pid == 0) {
        dup2(out, STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit leaves without flushing the output buffers copied
        // from the parent, and the code 127 makes Finish report the run as failed.
        _exit(127);
    }
    // The child holds its own copies of both descriptors, so the parent closes its own whether or
    // not the fork worked.
    close(out);
    close(err);
    if (child.pid < 0) {
        error = "the run " + RunFolderName(child.job) + " could not be started";
        return false;
    }
    return true;
}

bool SimulationLauncher::Finish(Child& child, SimulationRun& run) {
    const std::string name = RunFolderName(child.job);
    // The exit code is checked first, because a failed run may have left its files incomplete and
    // the log then says more than a parse error would.
    if (child.exitCode != 0) {
        error = "the run " + name + " failed (exit code " + std::to_string(child.exitCode) +
                "): " + LastLine(ReadWhole(child.folder / "log.txt")) + " (its log is " +
                (child.folder / "log.txt").string() + ")";
        return false;
    }
    run.label = child.job.label;
    run.contentDir = child.job.contentDir;
    run.seed = child.job.seed;
    run.folder = child.folder;
    // Only the last line is parsed, so other output before the summary does no harm. The false
    // argument turns off exceptions: bad JSON comes back as a discarded value, which is tested
    // next.
    run.summary = nlohmann::ordered_json::parse(LastLine(ReadWhole(child.folder / "summary.json")),
                                                nullptr, false);
    if (run.summary.is_discarded() || !run.summary.is_object()) {
        error = (child.folder / "summary.json").string() + ": the run's summary does not read";
        return false;
    }
    std::string timelineError;
    auto timeline = TimelineCsv::Read(child.folder / "timeline.csv", timelineError);
    if (!timeline) {
        error = timelineError;
        return false;
    }
    run.timeline = std::move(*timeline);
    return true;
}

void SimulationLauncher::DrawProgress(const std::vector<Child>& children, std::size_t finished) {
    // At least 1, so that a run shorter than a minute does not lead to a division by zero below.
    const double minutesPerRun = std::max(1.0, std::floor(hours * 60.0));
    double played = 0;
    for (const Child& child : children) {
        if (child.done) {
            played += minutesPerRun;
        } else if (child.pid > 0) {
            // A running child counts by the rows its timeline has so far, capped so that extra
            // rows cannot push it past a finished run.
            played += std::min<double>(minutesPerRun,
                                       TimelineCsv::CountRows(child.folder / "timeline.csv"));
        }
    }
    const double share = played / (minutesPerRun * static_cast<double>(children.size()));
    // Redrawn only when it moves, so a log that keeps standard error stays short.
    const int percent = static_cast<int>(share * 100.0);
    if (percent == lastPercent && finished == lastFinished) {
        return;
    }
    lastPercent = percent;
    lastFinished = finished;
    // With 2 hours and 4 runs, one done and one at 60 rows, played is 180 of 480. That is a share
    // of 0.375, shown as 37% with 11 of 30 marks filled. The share never exceeds 1, so the count
    // of dots cannot go negative.
    const int filled = static_cast<int>(std::lround(share * BAR_WIDTH));
    std::fprintf(stderr, "\rsimulate [%s%s] %3d%%  %zu of %zu runs done",
                 std::string(filled, '#').c_str(), std::string(BAR_WIDTH - filled, '.').c_str(),
                 static_cast<int>(share * 100.0), finished, children.size());
    std::fflush(stderr);
}
