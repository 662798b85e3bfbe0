/*
 * Turns the command line into a LaunchOptions, or into an exit code with the text to print.
 * ParseLaunchOptions sets the defaults, binds CLI11 options to fields and locals, parses once, and
 * then applies the rules that CLI11's checks do not cover: the start time's format, the limits
 * autoplay and screenshots need, and the simulated seeds and hours. Errors in usage give exit code
 * 2, while help and version give 0. Nothing is printed here; the caller gets the text in the
 * outcome.
 */
#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char* DESCRIPTION =
    "Corner Mart: a 3-D idle supermarket. Walk the mart, carry goods from machines to shelves,\n"
    "serve customers at the desk and spend the money on new stations, staff and marts.";

// The folder is fixed when the program is built; --content replaces it at run time.
std::string DefaultContentDir() {
    return CORNERMART_CONTENT_DIR;
}

// CLI11 answers an unknown tool name after "content" with a bare "subcommand required";
// designers deserve to hear which word was wrong.
std::optional<std::string> UnknownContentTool(int argc, const char* const* argv) {
    // Looks at each pair of neighbouring arguments, so the last one is never read as the word
    // before a tool. A bare "content" at the end, or one followed by an option such as --content,
    // gives no message here and is left to CLI11.
    for (int i = 1; i + 1 < argc; ++i) {
        const std::string word = argv[i];
        const std::string next = argv[i + 1];
        if (word == "content" && !next.starts_with("-") && next != "check" &&
            next != "assign-ids") {
            return "cornermart: content: unknown tool '" + next +
                   "' (use 'content check' or 'content assign-ids'; see --help)\n";
        }
    }
    return std::nullopt;
}

// The most runs one report draws, and the longest run: beyond either a typo is likelier than
// a plan, and the runs would take hours.
constexpr std::uint64_t MAX_SIMULATED_SEEDS = 64;
// Checked by CLI11 as the upper end of an inclusive range, so exactly 100 hours is accepted.
constexpr double MAX_SIMULATED_HOURS = 100;

// "A..B" (inclusive) or a single seed "A"; the error names what was wrong.
std::optional<std::string> ParseSeedRange(const std::string& text, LaunchOptions::Simulation& out) {
    // Writes to out only when the whole text is valid, so a refused range leaves the seeds as they
    // were. Example: "1..8" has its dots at index 1, splits into "1" and "8", and yields eight
    // seeds.
    const std::string_view view(text);
    const std::size_t dots = view.find("..");
    auto parse = [](std::string_view part, std::uint64_t& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The number must fill the whole part: from_chars stops at the first character it cannot
        // use, so "8x" leaves end short and is refused. It also takes no leading space or plus
        // sign, and reports an error for a value beyond 64 bits.
        return error == std::errc() && end == part.data() + part.size() && !part.empty();
    };
    std::uint64_t first = 0;
    std::uint64_t last = 0;
    // Without dots the same text is parsed into both ends, so "5" becomes the range 5 to 5.
    const bool read = dots == std::string_view::npos ? parse(view, first) && parse(view, last)
                                                     : parse(view.substr(0, dots), first) &&
                                                           parse(view.substr(dots + 2), last);
    if (!read || last < first) {
        return "--seeds: '" + text + "' is not a range of seeds like 1..8";
    }
    // The order was checked above, so this unsigned subtraction cannot wrap. The difference is one
    // less than the count: 0..63 differs by 63 and passes with 64 seeds, 0..64 is refused.
    // Comparing the difference avoids adding 1, which would overflow for the full 64-bit range.
    if (last - first >= MAX_SIMULATED_SEEDS) {
        return "--seeds: '" + text + "' has more than " + std::to_string(MAX_SIMULATED_SEEDS) +
               " seeds";
    }
    out.firstSeed = first;
    out.lastSeed = last;
    return std::nullopt;
}

}  // namespace

// CLI11 stores references to options and to the locals bound below and writes through them during
// parse, so these must outlive that call. A default assigned before parsing survives when its
// option is absent.
ParseOutcome ParseLaunchOptions(int argc, const char* const* argv) {
    LaunchOptions options;
    options.contentDir = DefaultContentDir();
    std::string startTimeText;
    std::uint64_t seed = 0;

    CLI::App app(DESCRIPTION, "cornermart");
    app.set_version_flag("--version", std::string("cornermart ") + CORNERMART_VERSION);
    auto* headless =
        app.add_flag("--headless", options.headless,
                     "Run without a window, at a fixed 1/60 s frame, as fast as the machine goes");
    app.add_flag("--dev", options.developer,
                 "Developer mode: shortcuts such as G (a bill on every money pile) work");
    auto* frames = app.add_option("--frames", options.frames, "Stop after N frames")
                       ->check(CLI::NonNegativeNumber);
    auto* seconds =
        app.add_option("--seconds", options.seconds, "Stop after S seconds of game time")
            ->check(CLI::NonNegativeNumber)
            ->excludes(frames);
    auto* seedOption =
        app.add_option("--seed", seed, "Seed of the random generator (same seed, same game)");
    app.add_option("--save-dir", options.saveDir,
                   "Folder of the save (prefs.sqlite3); default $XDG_DATA_HOME/cornermart");
    app.add_option("--map", options.map, "Start in mart N instead of mart 0")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--start-time", startTimeText,
                   "Local date-time the virtual wall clock of a headless run starts at "
                   "(2026-12-23T08:00:00, or ...Z for UTC)");
    // The help text takes its number from SCREENSHOT_FRAMES, the same constant applied after
    // parsing, so the two stay equal.
    app.add_option("--screenshot", options.screenshot,
                   "Render in a window as fast as it goes and write the last frame to FILE as "
                   "PNG (with --frames N: after N frames, else after " +
                       std::to_string(LaunchOptions::SCREENSHOT_FRAMES) + ")")
        ->excludes(headless);
    auto* console = app.add_flag(
        "--console", options.console,
        "Automation console: one JSON command per line on standard input, one JSON answer per "
        "line on standard output (docs/automation.md); with or without a window");
    auto* autoplay =
        app.add_flag("--autoplay", options.autoplay,
                     "Let the scripted player play (through the joystick and the buttons) until "
                     "--seconds of game time, then print a JSON summary")
            ->excludes(console)
            ->excludes(frames);
    app.add_flag("--stay", options.stay,
                 "With --autoplay: keep to the mart the game starts in (see --map); the map "
                 "cars to other marts are not taken")
        ->needs(autoplay);
    auto* watch =
        app.add_flag(
               "--watch-content", options.watchContent,
               "Developer mode, and an edit under the content folder reloads the running mart "
               "within a second (the save kept); content that fails 'content check' is not "
               "loaded and its faults show in the log and the F1 overlay")
            ->excludes(autoplay);
    auto* record = app.add_option("--record", options.record,
                                  "Write the session's record to FILE: its start, every input "
                                  "and a fingerprint of the game every game minute");
    app.add_option("--replay", options.replay,
                   "Play FILE's recorded session back (headless or in the window) and check "
                   "every fingerprint; exit 1 at the first difference")
        ->check(CLI::ExistingFile)
        ->excludes(record)
        ->excludes(console)
        ->excludes(autoplay)
        ->excludes(watch);
    // In CLI11 an exclusion holds in both directions, so each pair needs stating once, at a point
    // where both options exist. The needs rule runs one way: --stay requires --autoplay, not the
    // reverse.
    record->excludes(watch);
    // The scripted player closes ads and answers screens itself, not only through the input.
    record->excludes(autoplay);
    app.add_option("--report", options.report,
                   "With --autoplay: write a CSV timeline of coins and progress per game minute")
        ->needs(autoplay);
    app.add_flag("--check-invariants", options.checkInvariants,
                 "With --autoplay: after every game minute check that the coins add up, no "
                 "pooled object has two holders, every buying customer shows its bubble and the "
                 "shelves' demand matches the customers' orders; the first break of each is "
                 "named on standard error and the run exits 1")
        ->needs(autoplay);
    console->excludes(frames)->excludes(seconds);
    app.add_option("--content", options.contentDir, "Content folder")
        ->check(CLI::ExistingDirectory);
    app.add_option("--remote-config", options.remoteConfig,
                   "Remote configuration: a JSON object of key/value texts; default "
                   "$XDG_CONFIG_HOME/cornermart/remote-config.json (a missing file is a failed "
                   "fetch)");
    app.add_option("--ad-network", options.adNetwork,
                   "Settings of the test ad network (fill rates, load and display failures, ad "
                   "lengths); default ads/TestAdNetwork.json in the content folder")
        ->check(CLI::ExistingFile);
    // Zero subcommands means playing the game, and at most one may be named, so the simulate and
    // content branches at the end never both run.
    app.require_subcommand(0, 1);
    // `content check --content DIR` as well as `--content DIR content check`.
    app.fallthrough();

    // Subcommands copy the fallthrough setting from their parent when they are created, so they
    // have to be added after the call above.
    CLI::App* content = app.add_subcommand("content", "Content tools for designers");
    content->require_subcommand(1);
    content->add_subcommand("check", "Validate all content; one line per fault, exit 1 on faults");
    content->add_subcommand("assign-ids",
                            "Give every savable object without a unique id a new one");

    CLI::App* simulate = app.add_subcommand(
        "simulate",
        "Balance report: the scripted player plays fresh saves headless for --hours of game "
        "time and writes CSV series and report.html into --out");
    simulate->add_option("--hours", options.simulation.hours, "Game hours each run plays")
        ->required()
        ->check(CLI::Range(0.0, MAX_SIMULATED_HOURS));
    std::string seedRange;
    // Separate from the game's own --seed: written after "simulate" it lands here, written before
    // it sets the general seed and leaves the simulation's at 0.
    auto* simulatedSeed = simulate->add_option("--seed", options.simulation.firstSeed,
                                               "The seed of the one run (default 0)");
    simulate
        ->add_option("--seeds", seedRange,
                     "A range of seeds, one run each (1..8): the plots draw their spread")
        ->excludes(simulatedSeed);
    simulate
        ->add_option("--baseline", options.simulation.baselineDir,
                     "Another content folder played with the same seeds and drawn beside")
        ->check(CLI::ExistingDirectory);
    simulate->add_option("--out", options.simulation.outDir, "Folder the report is written to")
        ->required();

    // Runs before CLI11 so that its message wins over the library's, even when --help is also on
    // the line.
    if (auto unknownTool = UnknownContentTool(argc, argv)) {
        return ParseOutcome{std::nullopt, 2, {}, *unknownTool};
    }
    // Help and version requests arrive as exceptions derived from ParseError, so their handlers
    // must stand before the general one or they would be reported as errors with code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return ParseOutcome{std::nullopt, 0, app.help(), {}};
    } catch (const CLI::CallForVersion&) {
        return ParseOutcome{
            std::nullopt, 0, std::string("cornermart ") + CORNERMART_VERSION + "\n", {}};
    } catch (const CLI::ParseError& error) {
        return ParseOutcome{
            std::nullopt, 2, {}, std::string("cornermart: ") + error.what() + " (see --help)\n"};
    }

    if (!startTimeText.empty()) {
        options.startTime = engine::DateTime::ParseIso8601(startTimeText);
        if (!options.startTime) {
            return ParseOutcome{std::nullopt,
                                2,
                                {},
                                "cornermart: --start-time: '" + startTimeText +
                                    "' is not a date-time like 2026-12-23T08:00:00 (see --help)\n"};
        }
    }
    // Tests whether --seconds was given, not its value; CLI11 cannot express this with the
    // exclusions above alone.
    if (options.autoplay && !options.seconds) {
        return ParseOutcome{std::nullopt,
                            2,
                            {},
                            "cornermart: --autoplay needs --seconds S, the game time to play "
                            "(see --help)\n"};
    }
    // The default applies only when neither limit was given. Both are optionals, so an explicit
    // --frames 0 counts as given and is kept.
    if (!options.screenshot.empty() && !options.frames && !options.seconds) {
        options.frames = LaunchOptions::SCREENSHOT_FRAMES;
    }
    options.developer = options.developer || options.watchContent;
    // Counting occurrences tells an explicit --seed 0 from no seed at all, which the value alone
    // cannot.
    if (seedOption->count() > 0) {
        options.seed = seed;
        options.seedGiven = true;
    }
    if (simulate->parsed()) {
        options.command = LaunchOptions::Command::Simulate;
        // One run is the default: --seed 5 gives 5 to 5, and no seed gives 0 to 0. A --seeds range
        // then overwrites both ends.
        options.simulation.lastSeed = options.simulation.firstSeed;
        if (!seedRange.empty()) {
            if (auto error = ParseSeedRange(seedRange, options.simulation)) {
                return ParseOutcome{
                    std::nullopt, 2, {}, "cornermart: simulate: " + *error + " (see --help)\n"};
            }
        }
        // The range check on --hours includes its lower end, so 0 gets past CLI11 and is refused
        // here.
        if (options.simulation.hours <= 0) {
            return ParseOutcome{std::nullopt,
                                2,
                                {},
                                "cornermart: simulate: --hours must be more than 0 (see --help)\n"};
        }
    }
    if (content->parsed()) {
        // The content command requires exactly one tool and has two, so a tool other than check is
        // assign-ids.
        options.command = content->got_subcommand("check")
                              ? LaunchOptions::Command::ContentCheck
                              : LaunchOptions::Command::ContentAssignIds;
    }
    return ParseOutcome{options, 0, {}, {}};
}
