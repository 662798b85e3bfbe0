#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"

namespace engine {
class Collider;
class GameObject;
}  // namespace engine

class ConsoleLineReader;
class ConsoleRequest;
class GameApp;
class Player;
class PlayerWalker;
class StickDriver;

// The game driven from outside: one JSON command per line on standard input, one JSON answer
// per line on standard output ({"ok":true,...} or {"ok":false,"error":"..."}), the log on
// standard error. docs/automation.md lists the commands, their answers and the snapshot.
//
// Game time moves only inside `advance` and `walk`; between commands the world stands still
// (a window keeps showing the still frame and stays responsive). The save is committed after
// every command and before its answer goes out, so the file agrees with the last answer.
// A line that is not JSON, an unknown command, a bad field or a missing object gets an error
// answer saying which, and the console reads on. The player acts only as a person would:
// through the on-screen joystick and taps on the screen.
class AutomationConsole {
public:
    // Commands that move time take at most this much game time at once (a day).
    static constexpr double MAX_SECONDS = 86400.0;
    // A pause of up to thirty days: long enough for every return-to-game and offline rule.
    static constexpr double MAX_PAUSE_SECONDS = 30 * 86400.0;
    // Wheel notches one scroll may turn, either way.
    static constexpr double MAX_SCROLL_NOTCHES = 100.0;
    static constexpr double DEFAULT_WALK_TIMEOUT = 60.0;

    explicit AutomationConsole(GameApp& game);
    ~AutomationConsole();
    AutomationConsole(const AutomationConsole&) = delete;
    AutomationConsole& operator=(const AutomationConsole&) = delete;

    // Answers commands until `quit`, the end of the input, SIGINT, SIGTERM or a closed window;
    // each ends like `quit`, with the quit-time saves (GameApp::Shutdown). Returns the exit
    // code, 0.
    int Run();
    // A recorded command carried out again; its answer is not needed.
    void Replay(const engine::Json& command);

private:
    using Handler = engine::Json (AutomationConsole::*)(const ConsoleRequest&);
    struct Command {
        const char* name;
        Handler handler;
    };
    static const std::vector<Command>& Commands();

    // The answer to one line, without its line break; empty for a blank line.
    std::string Answer(const std::string& line);
    engine::Json Execute(const engine::Json& command);
    static bool ActsDirectly(const engine::Json& command);
    // `echoed` holds the command's "id" if it gave one; `command` is empty when unknown.
    static engine::Json Failure(const engine::Json& echoed, const std::string& command,
                                const std::string& error);
    static engine::Json SaveFailure(const engine::Json& answer, const engine::Json& command,
                                    const std::string& problem);
    engine::Json Advance(const ConsoleRequest& request);
    engine::Json Stick(const ConsoleRequest& request);
    engine::Json Keys(const ConsoleRequest& request);
    engine::Json Walk(const ConsoleRequest& request);
    engine::Json Press(const ConsoleRequest& request);
    engine::Json Key(const ConsoleRequest& request);
    engine::Json Scroll(const ConsoleRequest& request);
    engine::Json Pause(const ConsoleRequest& request);
    engine::Json Gui(const ConsoleRequest& request);
    engine::Json State(const ConsoleRequest& request);
    engine::Json Screen(const ConsoleRequest& request);
    engine::Json Screenshot(const ConsoleRequest& request);
    engine::Json Prefs(const ConsoleRequest& request);
    engine::Json Objects(const ConsoleRequest& request);
    engine::Json Help(const ConsoleRequest& request);
    engine::Json Quit(const ConsoleRequest& request);

    // One frame of game time; false once the game is asked to stop or the input has ended.
    bool StepFrame();
    // Throws unless the stick's finger can land on the play screen's joystick: a screen in
    // front of it would take the touch, as it would from a person.
    void EnsureJoystickTouchable() const;
    Player& ThePlayer() const;
    engine::GameObject& Named(const std::string& name) const;
    // Where a walk to `target` is over: in its trigger, or near it when it has none.
    bool Arrived(const Player& player, const engine::GameObject& target,
                 const engine::Collider* trigger) const;
    double Time() const;
    // The stick and the walker let go, then the quit-time saves; once.
    void Finish();

    GameApp& game;
    // The commands' lines while the console runs.
    std::unique_ptr<ConsoleLineReader> input;
    std::unique_ptr<StickDriver> stick;
    std::unique_ptr<PlayerWalker> walker;
    bool quitAsked = false;
    bool finished = false;
};
