/*
 * Drives the game's console through a line process: a command goes out as one line of JSON, and
 * one line is read back as its answer. Ok builds on Send and insists on success; State, Advance
 * and the waits build on Ok. The waits alternate between reading the state and advancing, so their
 * limits count game time or frames, not real time. Failures end in Fail, which throws.
 */
#include "support/ConsoleSession.h"

#include <algorithm>
#include <stdexcept>

#include "support/AdsWithoutFill.h"

namespace {

constexpr std::size_t LOG_TAIL = 2000;

std::vector<std::string> ConsoleArguments(const std::filesystem::path& saveDir,
                                          std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), {"--console", "--save-dir", saveDir.string()});
    if (std::find(arguments.begin(), arguments.end(), "--ad-network") == arguments.end()) {
        arguments.insert(arguments.end(), {"--ad-network", AdsWithoutFill()});
    }
    return arguments;
}

bool Showing(const ConsoleSession::Json& state, const std::string& screen) {
    for (const auto& name : state["screens"]) {
        if (name == screen) {
            return true;
        }
    }
    return false;
}

}  // namespace

// The log lies beside the save folder, not in it: saves/a gives saves/a.log.
ConsoleSession::ConsoleSession(const std::filesystem::path& saveDir,
                               std::vector<std::string> arguments)
    : process(CORNERMART_BINARY, ConsoleArguments(saveDir, std::move(arguments)),
              saveDir.string() + ".log") {}

ConsoleSession::Json ConsoleSession::Send(const Json& command) {
    if (!process.WriteLine(command.dump())) {
        Fail("the console no longer reads; it was sent " + command.dump());
    }
    const auto line = process.ReadLine(ANSWER_TIMEOUT);
    // Empty after the timeout, but also when the game's output has ended.
    if (!line) {
        Fail("no answer to " + command.dump());
    }
    try {
        return Json::parse(*line);
    } catch (const Json::parse_error&) {
        Fail("the answer to " + command.dump() + " is no JSON: " + *line);
    }
}

ConsoleSession::Json ConsoleSession::Ok(const Json& command) {
    Json answer = Send(command);
    // An answer without "ok" reads as null here, so it fails too.
    if (answer["ok"] != true) {
        Fail(command.dump() + " answered " + answer.dump());
    }
    return answer;
}

ConsoleSession::Json ConsoleSession::State() {
    return Ok({{"cmd", "state"}})["state"];
}

void ConsoleSession::Advance(double seconds) {
    Ok({{"cmd", "advance"}, {"seconds", seconds}});
}

ConsoleSession::Json ConsoleSession::WaitUntil(const std::function<bool(const Json&)>& done,
                                               double seconds, const std::string& what,
                                               double step) {
    // The state is tested before the limit, so the last moment still counts: 10 s in steps of 0.25
    // s allow 41 checks and 40 advances.
    for (double waited = 0.0;; waited += step) {
        Json state = State();
        if (done(state)) {
            return state;
        }
        if (waited >= seconds) {
            Fail("not within " + std::to_string(seconds) + " s of game time: " + what +
                 "; last state " + state.dump());
        }
        Advance(step);
    }
}

ConsoleSession::Json ConsoleSession::FirstStateInMart() {
    for (int frame = 0; frame < 600; ++frame) {
        Json state = State();
        // rfind at position 0 is a prefix test, which "Map 0" passes.
        if (state["scene"].get<std::string>().rfind("Map ", 0) == 0 && !state["player"].is_null()) {
            return state;
        }
        Ok({{"cmd", "advance"}, {"frames", 1}});
    }
    Fail("the mart did not load within 600 frames");
}

ConsoleSession::Json ConsoleSession::WaitForMart() {
    FirstStateInMart();
    // Only meaningful once the mart is there: before that, a missing loading screen would prove
    // nothing.
    return WaitUntil([](const Json& state) { return !Showing(state, "LoadingGUI"); }, 10.0,
                     "the loading screen uncovers the mart");
}

void ConsoleSession::Fail(const std::string& what) const {
    const std::string log = process.Log();
    // A log of up to 2000 characters goes in whole, a longer one with its last 2000.
    throw std::runtime_error(what + "\n--- end of the game's log ---\n" +
                             (log.size() > LOG_TAIL ? log.substr(log.size() - LOG_TAIL) : log));
}
