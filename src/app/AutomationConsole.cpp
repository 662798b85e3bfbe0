/*
 * Runs a loop that turns each line of standard input into a call on the game and each result into
 * one line of JSON. Run reads a line, Answer parses it, records it if it acts directly, has
 * Execute look up the handler in the Commands table, then commits the save before the text goes
 * out. Handlers report refusals by throwing ConsoleError, which becomes an error answer. Input
 * handlers only set up the stick driver; frames run in Advance and Walk through StepFrame. The
 * driver and the walker belong to one world, so both are rebuilt when the content reloads and
 * dropped in Finish before the game shuts down.
 */
#include "app/AutomationConsole.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <utility>

#include "app/ConsoleError.h"
#include "app/ConsoleKeys.h"
#include "app/ConsoleLineReader.h"
#include "app/ConsolePrefs.h"
#include "app/ConsoleRequest.h"
#include "app/GameApp.h"
#include "app/NamedObjects.h"
#include "app/PlayerWalker.h"
#include "app/ScreenSnapshot.h"
#include "app/SnapshotValues.h"
#include "app/StateSnapshot.h"
#include "app/StickDriver.h"
#include "platform/core/Debug.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransformUtility.h"
#include "player/ControlPositionJoyStick.h"
#include "player/Player.h"
#include "ui/GUIController.h"
#include "ui/GuiName.h"

using engine::Json;
using NimloExtension::GUI::GUIController;

namespace {

// Holds the "frames" form of advance to the same stretch of game time as its "seconds" form.
constexpr std::int64_t MAX_FRAMES =
    static_cast<std::int64_t>(AutomationConsole::MAX_SECONDS / GameApp::FRAME_SECONDS);
// The walker aims at the trigger's middle and lets go of the stick this close to it.
constexpr float STEER_REACH = 0.25f;
// More keys than hands hold at once.
constexpr std::size_t MAX_HELD_KEYS = 8;
// A stick value below this lifts the finger.
constexpr float LIFTED = 1e-3f;
// A walk to an object without a trigger ends this close to it (on the ground plane).
constexpr float ARRIVAL_REACH = 0.5f;
// How long the console waits for a line before it draws the still frame again (in a window)
// or looks for a quit signal (headless).
constexpr std::chrono::milliseconds WINDOW_WAIT{16};
constexpr std::chrono::milliseconds HEADLESS_WAIT{100};

// Rounds up, so a part of a frame costs a whole one; the small subtraction keeps floating-point
// noise from adding another. With a frame of 1/60 s, 0.01 s is 0.6 frames and gives 1, while a
// quotient of 3.0000000001 still gives 3. Zero seconds give zero frames.
std::int64_t FramesIn(double seconds) {
    return static_cast<std::int64_t>(std::ceil(seconds / GameApp::FRAME_SECONDS - 1e-9));
}

// An empty line counts as blank too, and so does a lone carriage return left by a CRLF line
// ending.
bool IsBlank(const std::string& line) {
    return line.find_first_not_of(" \t\r") == std::string::npos;
}

// Adds the quotes only; characters that JSON must escape are escaped when the answer is dumped.
std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// Height is dropped from both points, so (3, 7, 0) and (0, 0, 4) are 5 apart. An object whose
// pivot sits above or below the player can therefore still be reached.
float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    return engine::Vector3::Distance(engine::Vector3(a.x, 0.0f, a.z),
                                     engine::Vector3(b.x, 0.0f, b.z));
}

// The middle of the widget on the screen, where a finger or the wheel's pointer goes; refused,
// naming `what`, when it lies off the screen.
engine::Vector2 OnScreenCentre(const engine::RectTransform& rect, const std::string& what) {
    // Only the centre counts: a widget that sticks out over an edge passes as long as its middle
    // is on the screen.
    const engine::Vector2 centre = engine::RectTransformUtility::WorldRect(rect).Center();
    // The edges themselves are still on the screen, so a centre at exactly x = 0 or x = Width() is
    // accepted.
    if (centre.x < 0.0f || centre.y < 0.0f || centre.x > engine::Screen::Width() ||
        centre.y > engine::Screen::Height()) {
        throw ConsoleError(what + " is off the screen");
    }
    return centre;
}

// One line of answer on standard output; false when nobody reads it any more.
bool Send(const std::string& answer) {
    // The line break joins the text before the write, so a single length check covers both. The
    // flush matters because standard output into a pipe is block-buffered: without it a script
    // would wait for an answer still sitting in the buffer.
    const std::string line = answer + "\n";
    return std::fwrite(line.data(), 1, line.size(), stdout) == line.size() &&
           std::fflush(stdout) == 0;
}

}  // namespace

// The walker is built on the stick driver, so the driver must exist first. Members are initialised
// in the order the class declares them, which is why `stick` has to stay declared before `walker`.
AutomationConsole::AutomationConsole(GameApp& game)
    : game(game),
      stick(std::make_unique<StickDriver>(game.GetWorld())),
      walker(std::make_unique<PlayerWalker>(*stick)) {}

// Defined here, where the types behind the unique_ptr members are complete; the header only
// forward-declares them, and deleting an incomplete type would not compile there.
AutomationConsole::~AutomationConsole() = default;

// Execute searches this table and Help lists it in this order, so a new command needs a row here
// besides its handler. One that changes the game other than through the input must also be named
// in ActsDirectly, or a recorded session would lack it. The static is built once, at the first
// call.
const std::vector<AutomationConsole::Command>& AutomationConsole::Commands() {
    static const std::vector<Command> commands = {
        {"advance", &AutomationConsole::Advance}, {"stick", &AutomationConsole::Stick},
        {"walk", &AutomationConsole::Walk},       {"press", &AutomationConsole::Press},
        {"gui", &AutomationConsole::Gui},         {"state", &AutomationConsole::State},
        {"screen", &AutomationConsole::Screen},   {"screenshot", &AutomationConsole::Screenshot},
        {"prefs", &AutomationConsole::Prefs},     {"objects", &AutomationConsole::Objects},
        {"help", &AutomationConsole::Help},       {"quit", &AutomationConsole::Quit},
        {"key", &AutomationConsole::Key},         {"keys", &AutomationConsole::Keys},
        {"pause", &AutomationConsole::Pause},     {"scroll", &AutomationConsole::Scroll},
    };
    return commands;
}

int AutomationConsole::Run() {
    // A reader that went away ends the console like the end of its input, not by a signal.
    std::signal(SIGPIPE, SIG_IGN);
    engine::Debug::Log("Automation console: one JSON command per line on standard input");
    input = std::make_unique<ConsoleLineReader>(STDIN_FILENO, ConsoleRequest::MAX_LINE_BYTES);
    const auto wait = game.HasWindow() ? WINDOW_WAIT : HEADLESS_WAIT;
    while (!quitAsked && !game.StopRequested()) {
        // No line means either that the wait ran out or that the input ended; the Ended test below
        // tells the two apart. It is made only when no line came, so a line already handed over
        // still gets its answer.
        const std::optional<std::string> line = input->Next(wait);
        // The stick drives the old world's input and frames: it goes before that world does.
        if (game.WatchContent([this] {
                // The walker goes first because it was built on the stick driver.
                walker.reset();
                stick.reset();
            })) {
            // Nothing is carried over from the old driver: a stick value or keys held before the
            // reload have to be given again.
            stick = std::make_unique<StickDriver>(game.GetWorld());
            walker = std::make_unique<PlayerWalker>(*stick);
        }
        if (!line) {
            if (input->Ended()) {
                break;
            }
            game.DrawStillFrame();
            continue;
        }
        const std::string answer = Answer(*line);
        // A blank line has an empty answer and sends nothing, so a script must not count on a
        // reply to it. A failed write ends the loop, since later answers would have no reader
        // either.
        if (!answer.empty() && !Send(answer)) {
            break;
        }
    }
    input.reset();
    // After `quit` this does nothing, as the handler has called Finish already; for the other ways
    // out of the loop it is the call that shuts the game down.
    Finish();
    return 0;
}

// Goes straight to Execute, so the command is neither recorded a second time nor followed by the
// commit that Answer makes. A refusal or a fault becomes an error answer, which is dropped here.
void AutomationConsole::Replay(const Json& command) {
    Execute(command);
}

// Commands that act on the game other than through the input: a record needs them to play
// the session again. Those that move time or steer only make input, which is recorded as the
// frames read it.
bool AutomationConsole::ActsDirectly(const Json& command) {
    const auto cmd = command.is_object() ? command.find("cmd") : command.end();
    if (!command.is_object() || cmd == command.end() || !cmd->is_string()) {
        return false;
    }
    const std::string name = cmd->get<std::string>();
    // Only a `prefs` command with a "set" field changes values and needs recording; one that just
    // reads does not.
    const bool writesPrefs = name == "prefs" && command.contains("set");
    return writesPrefs || name == "gui" || name == "pause";
}

// Parsing, recording, running and committing happen in this order, and the text is built last
// because a failed commit replaces the answer. A line that cannot be parsed also passes through
// the commit step.
std::string AutomationConsole::Answer(const std::string& line) {
    if (IsBlank(line)) {
        return {};
    }
    Json command;
    Json answer;
    try {
        command = ConsoleRequest::Parse(line);
        // Recorded before it runs, so a command that Execute then refuses is in the record as
        // well.
        if (ActsDirectly(command)) {
            game.RecordCommand(command);
        }
        answer = Execute(command);
    } catch (const ConsoleError& unreadable) {
        // Meets a line that Parse refuses. Execute turns its own failures into answers, so they do
        // not arrive here. No "id" can be echoed, because there is no parsed command to take it
        // from.
        answer = {{"ok", false}, {"error", unreadable.what()}};
    }
    std::string unsaved;
    // Once `quit` has run, Finish has already shut the game down with its own saves, so the commit
    // is skipped then.
    if (!finished && !game.Save().CommitWithin(engine::PreferenceStore::COMMIT_PATIENCE, unsaved)) {
        answer = SaveFailure(answer, command, unsaved);
    }
    // The indent of -1 keeps the JSON on one line, as the line protocol requires. Text that is not
    // valid UTF-8 gets replacement characters; the default handler would throw here, outside the
    // try block.
    return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json AutomationConsole::Failure(const Json& echoed, const std::string& command,
                                const std::string& error) {
    Json failed = {{"ok", false}};
    // Inserting a range leaves existing keys alone, so "ok" stays false whatever `echoed` holds.
    failed.insert(echoed.begin(), echoed.end());
    // With the command "walk" and the error "there is no joystick on the screen" the text reads
    // "walk: there is no joystick on the screen"; without a command name the error stands alone.
    failed["error"] = command.empty() ? error : command + ": " + error;
    return failed;
}

// The command ran, but the save does not hold what its answer would say: the script hears
// that instead, and the values are committed with a later command or frame.
Json AutomationConsole::SaveFailure(const Json& answer, const Json& command,
                                    const std::string& problem) {
    // Of the old answer only the "id" survives; its result fields are dropped along with its "ok".
    Json echoed = Json::object();
    if (answer.contains("id")) {
        echoed["id"] = answer["id"];
    }
    // When parsing failed, `command` is still null JSON, so the name stays empty and the problem
    // is reported without a prefix.
    const Json* name = command.is_object() && command.contains("cmd") ? &command["cmd"] : nullptr;
    return Failure(echoed, name && name->is_string() ? name->get<std::string>() : "", problem);
}

Json AutomationConsole::Execute(const Json& command) {
    Json echoed = Json::object();
    // The id is taken before the request is checked, so even a refused command's answer can be
    // matched to it.
    if (command.is_object() && command.contains("id")) {
        echoed["id"] = command["id"];
    }
    // Declared outside the try block so that the handlers below can prefix the error. It is still
    // empty if building the request throws.
    std::string name;
    try {
        const ConsoleRequest request(command);
        name = request.Name();
        const auto& commands = Commands();
        const auto found = std::find_if(commands.begin(), commands.end(),
                                        [&](const Command& known) { return name == known.name; });
        if (found == commands.end()) {
            // An unknown name is quoted in the message itself, so it is cleared to keep Failure
            // from putting it in front again.
            name.clear();
            throw ConsoleError("unknown command " + Quoted(request.Name()) +
                               " (\"help\" lists them)");
        }
        Json result = (this->*(found->handler))(request);
        Json ok = {{"ok", true}};
        // "ok" and "id" go in before the result and insertion does not overwrite, so a handler
        // cannot replace them with fields of the same name.
        ok.insert(echoed.begin(), echoed.end());
        ok.insert(result.begin(), result.end());
        return ok;
    } catch (const ConsoleError& failure) {
        return Failure(echoed, name, failure.what());
    } catch (const std::exception& failure) {
        // A fault of the game itself: the script hears of it, and the console stays up for
        // whatever the script does next.
        engine::Debug::LogError("Automation console: " + command.dump() +
                                " failed: " + failure.what());
        return Failure(echoed, name, std::string("the game failed: ") + failure.what());
    }
}

Json AutomationConsole::Advance(const ConsoleRequest& request) {
    request.Expect({"frames", "seconds"});
    // Equal means both fields or neither: exactly one has to be given.
    if (request.Has("frames") == request.Has("seconds")) {
        throw ConsoleError("give either \"frames\" or \"seconds\"");
    }
    const std::int64_t frames = request.Has("frames")
                                    ? request.Integer("frames", 0, MAX_FRAMES)
                                    : FramesIn(request.Number("seconds", 0.0, MAX_SECONDS));
    std::int64_t ran = 0;
    // The frame that tells the loop to stop has run and is counted too: if the third of ten
    // returns false, `ran` is 3. A script can compare "frames" with what it asked for to see that
    // the advance was cut short.
    for (bool goOn = true; goOn && ran < frames; ++ran) {
        goOn = StepFrame();
    }
    return {{"time", SnapshotValues::Seconds(Time())}, {"frames", ran}};
}

Json AutomationConsole::Stick(const ConsoleRequest& request) {
    request.Expect({"x", "y"});
    const engine::Vector2 value(static_cast<float>(request.Number("x", -1.0, 1.0)),
                                static_cast<float>(request.Number("y", -1.0, 1.0)));
    // Letting go is allowed even while a screen covers the joystick; only a value that needs the
    // finger down is checked. The limits apply per axis, so (1, 1) with a length of about 1.41 is
    // accepted here.
    if (value.Magnitude() >= LIFTED) {
        EnsureJoystickTouchable();
    }
    stick->Hold(value);
    return {{"stick", SnapshotValues::Point(value)}};
}

Json AutomationConsole::Keys(const ConsoleRequest& request) {
    request.Expect({"hold"});
    const std::vector<std::string> names = request.Texts("hold", MAX_HELD_KEYS);
    // All names are looked up before the driver is told, so a name that is refused leaves the held
    // keys as they were.
    std::vector<engine::KeyCode> keys;
    for (const std::string& name : names) {
        keys.push_back(ConsoleKeys::Named(name));
    }
    stick->HoldKeys(keys);
    return {{"keys", names}};
}

Json AutomationConsole::Walk(const ConsoleRequest& request) {
    request.Expect({"to", "timeout"});
    const double timeout =
        request.Has("timeout") ? request.Number("timeout", 0.0, MAX_SECONDS) : DEFAULT_WALK_TIMEOUT;
    // Weak references, because a frame run below may destroy any of these objects; they are tested
    // again after each frame.
    const engine::Ref<Player> player(&ThePlayer());
    engine::GameObject& named = Named(request.Text("to"));
    if (!named.ActiveInHierarchy()) {
        throw ConsoleError(Quoted(named.Path()) + " is hidden (inactive): nobody can walk into it");
    }
    EnsureJoystickTouchable();
    const engine::Ref<engine::GameObject> target(&named);
    const engine::Ref<engine::Collider> trigger(PlayerWalker::TriggerOf(named));
    // Remembered now because a trigger that vanishes during the walk would look like a target that
    // never had one, and Arrived would fall back to plain distance.
    const bool needsTrigger = static_cast<bool>(trigger);
    const double startedAt = Time();
    const std::int64_t frames = FramesIn(timeout);
    // A player who is already there arrives without a frame being run, so "seconds" is 0, even
    // with a timeout of 0.
    bool arrived = Arrived(*player, *target, trigger.Get());
    for (std::int64_t frame = 0; !arrived && frame < frames; ++frame) {
        // Read anew on every frame, so a target that moves is followed.
        const engine::Vector3 goal =
            trigger ? trigger->WorldShape().center : target->GetTransform().Position();
        walker->Steer(*player, goal, STEER_REACH);
        // The player, the target or its trigger may be gone after a frame (a map change, a
        // zone that hid itself once bought).
        if (!StepFrame() || !player || !target || !target->ActiveInHierarchy() ||
            (needsTrigger && (!trigger || !trigger->IsActiveAndEnabled()))) {
            // `arrived` stays false here, even if this last frame brought the player to the
            // target; "position" is null when the player is gone.
            break;
        }
        arrived = Arrived(*player, *target, trigger.Get());
    }
    // Reached on arrival, on timeout and after a break alike, so the walker does not go on
    // steering into the next command.
    walker->Stop();
    return {{"arrived", arrived},
            {"seconds", SnapshotValues::Seconds(Time() - startedAt)},
            {"time", SnapshotValues::Seconds(Time())},
            {"position",
             player ? SnapshotValues::Point(player->GetTransform().Position()) : Json(nullptr)}};
}

Json AutomationConsole::Press(const ConsoleRequest& request) {
    request.Expect({"button"});
    engine::GameObject& object = Named(request.Text("button"));
    const std::string path = Quoted(object.Path());
    const auto* button = object.GetComponent<engine::Button>();
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!button || !rect) {
        throw ConsoleError(path + " is not a button");
    }
    if (!object.ActiveInHierarchy() || !button->Enabled()) {
        throw ConsoleError("button " + path + " is not visible");
    }
    if (!button->Interactable()) {
        throw ConsoleError("button " + path + " is not interactable");
    }
    const engine::Vector2 centre = OnScreenCentre(*rect, "button " + path);
    // The tap must land where a person's would: the graphic hit at the centre has to belong to the
    // button's own hierarchy, so a label on the button counts, while a panel in front of it is
    // named in the error.
    const engine::Graphic* hit = engine::PointerRouter::Of(game.GetWorld()).Raycast(centre);
    if (!hit || !hit->GetTransform().IsChildOf(object.GetTransform())) {
        throw ConsoleError("button " + path + " is covered" +
                           (hit ? " by " + Quoted(hit->GetGameObject().Path()) : ""));
    }
    // No frame runs in this handler, so the game reacts to the tap only during a later `advance`
    // or `walk`.
    stick->Tap(centre);
    return {{"at", SnapshotValues::Point(centre)}};
}

Json AutomationConsole::Scroll(const ConsoleRequest& request) {
    request.Expect({"over", "notches"});
    engine::GameObject& object = Named(request.Text("over"));
    const std::string path = Quoted(object.Path());
    const auto* rect = object.GetComponent<engine::RectTransform>();
    if (!rect) {
        throw ConsoleError(path + " is not a widget");
    }
    if (!object.ActiveInHierarchy()) {
        throw ConsoleError("widget " + path + " is not visible");
    }
    const double notches = request.Number("notches", -MAX_SCROLL_NOTCHES, MAX_SCROLL_NOTCHES);
    const engine::Vector2 centre = OnScreenCentre(*rect, "widget " + path);
    // The notches go into the vertical part only, with their sign kept; like a tap, the turn waits
    // for the next frames.
    stick->Scroll(centre, engine::Vector2(0.0f, static_cast<float>(notches)));
    return {{"at", SnapshotValues::Point(centre)}};
}

Json AutomationConsole::Key(const ConsoleRequest& request) {
    request.Expect({"key"});
    const std::string name = request.Text("key");
    stick->TapKey(ConsoleKeys::Named(name));
    return {{"key", name}};
}

Json AutomationConsole::Pause(const ConsoleRequest& request) {
    request.Expect({"seconds"});
    const double seconds = request.Number("seconds", 0.0, MAX_PAUSE_SECONDS);
    game.PauseFor(seconds);
    // The answer carries the wall clock, not the game time the other commands report as "time".
    return {{"paused", seconds}, {"wallClock", engine::Time::Now().ToIso8601()}};
}

Json AutomationConsole::Gui(const ConsoleRequest& request) {
    request.Expect({"name", "open"});
    const std::string name = request.Text("name");
    const bool open = request.Flag("open");
    // There is no controller until the game has started, so this must be tested before any screen
    // is looked up.
    GUIController* controller = GUIController::Ins();
    if (!controller) {
        throw ConsoleError("the screens are not there yet: advance until the game has started");
    }
    if (name == NimloExtension::GUI::GuiName::GamePlay) {
        throw ConsoleError(Quoted(name) +
                           " is the play screen, shown with the mart; it is not "
                           "opened or closed by name");
    }
    // Looked up before anything is shown or hidden, so an unknown name changes nothing.
    const NimloExtension::GUI::BaseGUI* screen = controller->GetGUI(name);
    if (!screen) {
        throw ConsoleError("no screen named " + Quoted(name));
    }
    if (open) {
        controller->ShowGUI(name);
    } else {
        controller->HideGUI(name);
    }
    // "open" is asked of the screen after the call, so it tells what came of it, which need not be
    // what was requested.
    return {{"name", name}, {"open", screen->IsOpenning()}, {"screens", StateSnapshot::Screens()}};
}

Json AutomationConsole::State(const ConsoleRequest& request) {
    request.Expect({});
    Json state = StateSnapshot::Of(game.GetWorld(), stick->Held(), game.AdNetwork());
    // Added here because the content's state is held by the game, while the snapshot is taken from
    // the world, the stick and the ad network.
    state["content"] = {{"watching", game.WatchesContent()},
                        {"reloads", game.ContentReloads()},
                        {"problems", game.ContentProblems()}};
    return {{"state", state}};
}

Json AutomationConsole::Screen(const ConsoleRequest& request) {
    request.Expect({});
    return {{"screen", ScreenSnapshot::Of(game.GetWorld(), game.AdNetwork())}};
}

Json AutomationConsole::Screenshot(const ConsoleRequest& request) {
    request.Expect({"file"});
    const std::string file = request.Text("file");
    if (file.empty()) {
        throw ConsoleError("\"file\" must name a file");
    }
    std::string error;
    if (!game.WriteFrame(file, error)) {
        throw ConsoleError("cannot write " + file + ": " + error);
    }
    return {{"file", file}};
}

Json AutomationConsole::Prefs(const ConsoleRequest& request) {
    // Changed values are not committed here; Answer does that for every command before the reply
    // goes out.
    return ConsolePrefs::Run(request, game.Save());
}

Json AutomationConsole::Objects(const ConsoleRequest& request) {
    request.Expect({"under"});
    std::vector<engine::GameObject*> listed;
    if (request.Has("under")) {
        // Lists direct children only, so a script goes down the tree one level per command.
        for (engine::Transform* child : Named(request.Text("under")).GetTransform().Children()) {
            listed.push_back(&child->GetGameObject());
        }
    } else {
        // Without "under" the roots are listed: objects that have no parent and do not belong to
        // the template scene.
        for (engine::GameObject* object : game.GetWorld().AllObjects()) {
            if (!object->GetTransform().Parent() &&
                object->SceneHandle() != engine::TEMPLATE_SCENE) {
                listed.push_back(object);
            }
        }
    }
    Json objects = Json::array();
    for (const engine::GameObject* object : listed) {
        Json components = Json::array();
        for (const auto& component : object->Components()) {
            components.push_back(component->Type().Name());
        }
        objects.push_back({{"name", object->Name()},
                           {"path", object->Path()},
                           {"active", object->ActiveInHierarchy()},
                           {"id", SnapshotValues::UniqueIdOf(*object)},
                           {"components", components},
                           {"children", object->GetTransform().ChildCount()}});
    }
    return {{"objects", objects}};
}

Json AutomationConsole::Help(const ConsoleRequest& request) {
    request.Expect({});
    Json names = Json::array();
    for (const Command& command : Commands()) {
        names.push_back(command.name);
    }
    return {{"commands", names}};
}

Json AutomationConsole::Quit(const ConsoleRequest& request) {
    request.Expect({});
    // Read before Finish, which shuts the game down. The flag ends Run's loop only after this
    // answer has been sent.
    const double time = Time();
    quitAsked = true;
    Finish();
    return {{"time", SnapshotValues::Seconds(time)}};
}

// Without a running console, as in a replay before Run, `input` is null and only a stop request
// makes this return false.
bool AutomationConsole::StepFrame() {
    game.DrivenFrame();
    // The input that ended behind this command's line was its last: no command waits for the
    // game time this one would still run, so it stops and answers before the console quits.
    return !game.StopRequested() && !(input && input->Ended());
}

void AutomationConsole::EnsureJoystickTouchable() const {
    if (stick->Held().Magnitude() >= LIFTED) {
        return;  // the finger is on the joystick already, whatever opened over it since
    }
    const engine::Graphic* hit =
        engine::PointerRouter::Of(game.GetWorld()).Raycast(StickDriver::TouchOrigin());
    // The search goes up through the parents, so a hit on any graphic inside the joystick counts
    // as the joystick.
    if (hit && hit->GetGameObject().GetComponentInParent<ControlPositionJoyStick>()) {
        return;
    }
    throw ConsoleError(hit ? "the joystick is covered by " + Quoted(hit->GetGameObject().Path())
                           : "there is no joystick on the screen");
}

Player& AutomationConsole::ThePlayer() const {
    const std::vector<Player*> players = game.GetWorld().FindObjectsOfType<Player>();
    if (players.empty()) {
        throw ConsoleError("there is no player yet: advance until the mart has loaded");
    }
    // With more than one player in the world, the first one found is used.
    return *players.front();
}

// Does not return without an object: a failed lookup throws with the reason that Find gave, so
// callers need no null check.
engine::GameObject& AutomationConsole::Named(const std::string& name) const {
    std::string error;
    engine::GameObject* found = NamedObjects(game.GetWorld()).Find(name, error);
    if (!found) {
        throw ConsoleError(error);
    }
    return *found;
}

bool AutomationConsole::Arrived(const Player& player, const engine::GameObject& target,
                                const engine::Collider* trigger) const {
    // A trigger decides alone; being near its object's pivot is not enough. The distance test
    // serves only targets without one.
    if (trigger) {
        return PlayerWalker::StandsIn(player, *trigger);
    }
    return FlatDistance(player.GetTransform().Position(), target.GetTransform().Position()) <
           ARRIVAL_REACH;
}

double AutomationConsole::Time() const {
    return game.GetWorld().Clock().time;
}

void AutomationConsole::Finish() {
    if (finished) {
        return;
    }
    // Set first, so that a second call returns at once and Answer knows to skip its commit.
    finished = true;
    // The walker, then the driver it was built on, then the game whose world the driver uses: each
    // goes before what it depends on.
    walker.reset();
    stick.reset();
    game.Shutdown();
}
