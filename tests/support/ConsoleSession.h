#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/LineProcess.h"

// The game's automation console in a child process (`cornermart --console --save-dir DIR
// <arguments>`), spoken to in JSON. A console that hangs, ends early or refuses a command that
// must work throws std::runtime_error with the command and the end of the game's log, so a
// test fails there with the reason.
class ConsoleSession {
public:
    using Json = nlohmann::ordered_json;
    // Real time an answer may take before the game counts as hung. Under AddressSanitizer the
    // game runs several times slower: two game hours in one command take over a minute.
#ifdef __SANITIZE_ADDRESS__
    static constexpr std::chrono::seconds ANSWER_TIMEOUT{300};
#else
    static constexpr std::chrono::seconds ANSWER_TIMEOUT{60};
#endif

    // Unless the arguments name an ad network's settings, no ad network fills, so that no ad
    // covers the mart of a test that is not about ads.
    ConsoleSession(const std::filesystem::path& saveDir, std::vector<std::string> arguments);

    // The answer, whatever it says.
    Json Send(const Json& command);
    // The answer of a command that must succeed.
    Json Ok(const Json& command);
    Json State();
    void Advance(double seconds);
    // Advances `step` at a time until `done` holds for the state; that state. Throws, naming
    // `what`, after `seconds` of game time.
    Json WaitUntil(const std::function<bool(const Json&)>& done, double seconds,
                   const std::string& what, double step = 0.25);
    // Advances a frame at a time until a mart's scene holds the player; that first state.
    Json FirstStateInMart();
    // Then until the loading screen is gone and the mart can be played.
    Json WaitForMart();
    LineProcess& Process() { return process; }
    [[noreturn]] void Fail(const std::string& what) const;

private:
    LineProcess process;
};
