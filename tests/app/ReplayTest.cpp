/*
 * Records play sessions with --record, runs the game again with --replay, and judges the result by
 * the exit code and the JSON outcome line. PlayAWhile supplies the input wherever a fingerprint
 * must be reached, and each session sits in its own scope and is waited for before its record is
 * read. Some tests then change the content or the recorded input and expect a refusal or a named
 * difference. The last one starts no game and hands faulty text straight to ReplayRecord::Read.
 */
#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/ReplayRecord.h"
#include "platform/prefs/PrefsTestFiles.h"
#include "support/ChildProcess.h"
#include "support/ConsoleSession.h"
#include "support/ContentCopy.h"

namespace {

using Json = nlohmann::ordered_json;

// What the replay printed: its one line of outcome.
Json OutcomeOf(const ChildResult& result) {
    // The last match is taken, so output printed earlier does no harm. Without an outcome line the
    // result is null, and a broken line gives a discarded value instead of an exception, because
    // parse is told not to throw.
    const std::size_t start = result.out.rfind("{\"replay\"");
    return start == std::string::npos ? Json()
                                      : Json::parse(result.out.substr(start), nullptr, false);
}

ChildResult Replay(const std::filesystem::path& record, std::vector<std::string> more = {}) {
    std::vector<std::string> arguments{"--headless", "--replay", record.string()};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return RunGame(arguments);
}

// A player's first minutes: walking, a price paid, the shop opened, a stored value changed by
// the console, more than a game minute so that a fingerprint is checked on the way.
void PlayAWhile(ConsoleSession& game) {
    game.WaitForMart();
    game.Ok({{"cmd", "stick"}, {"x", 0.4}, {"y", 1.0}});
    game.Advance(3);
    game.Ok({{"cmd", "stick"}, {"x", -1.0}, {"y", 0.2}});
    game.Advance(2);
    // Centring the stick ends the walk, so the player is not steered through the rest of the
    // session.
    game.Ok({{"cmd", "stick"}, {"x", 0.0}, {"y", 0.0}});
    // This balance comes from a console command and not from play, so the replay can only match if
    // such commands are reproduced along with the stick input.
    game.Ok({{"cmd", "prefs"}, {"set", "COIN"}, {"int", 700}});
    game.Ok({{"cmd", "gui"}, {"name", "ShopGUI"}, {"open", true}});
    game.Advance(1);
    game.Ok({{"cmd", "gui"}, {"name", "ShopGUI"}, {"open", false}});
    // Together with the 3, 2 and 1 seconds above, this takes the session to at least 68 seconds,
    // past the first full minute. A shorter wait could leave the tests that replay this session
    // without a fingerprint check.
    game.Advance(62);
}

TEST(Replay, AConsoleSessionKilledAndRestartedReplaysEachRecordWithEqualFingerprints) {
    prefs_test::TemporaryDirectory folder;
    const std::filesystem::path first = folder / "first.jsonl.gz";
    const std::filesystem::path second = folder / "second.jsonl.gz";
    {
        ConsoleSession game(folder / "save", {"--headless", "--record", first.string()});
        PlayAWhile(game);
        // SIGKILL cannot be caught, so the game gets no chance to finish its record. The first
        // file must replay from what had been written by then.
        game.Process().Signal(SIGKILL);
        game.Process().Wait();
    }
    {
        // The same save folder is used again, so the second record starts from whatever the killed
        // session left there and not from a fresh save.
        ConsoleSession game(folder / "save", {"--headless", "--record", second.string()});
        PlayAWhile(game);
        game.Ok({{"cmd", "quit"}});
        game.Process().Wait();
    }
    for (const auto& record : {first, second}) {
        const ChildResult replayed = Replay(record);
        const Json outcome = OutcomeOf(replayed);
        EXPECT_EQ(replayed.exitCode, 0) << record << "\n" << replayed.err;
        EXPECT_EQ(outcome["equal"], true) << outcome.dump();
        // Guards against a pass in which no fingerprint was compared at all.
        EXPECT_GE(outcome["checks"].get<int>(), 1) << "a game minute was checked";
    }
}

TEST(Replay, ASessionRecordedInTheWindowReplaysHeadlessWithEqualFingerprints) {
    if (!std::getenv("DISPLAY")) {
        GTEST_SKIP() << "no display to open the window on (make test runs under Xvfb)";
    }
    prefs_test::TemporaryDirectory folder;
    const std::filesystem::path record = folder / "window.jsonl.gz";
    {
        // There is no --headless here, while Replay passes it every time, so the two runs differ
        // in mode and must still agree.
        ConsoleSession game(folder / "save", {"--record", record.string()});
        PlayAWhile(game);
        game.Ok({{"cmd", "quit"}});
        game.Process().Wait();
    }
    const ChildResult replayed = Replay(record);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(OutcomeOf(replayed)["equal"], true) << replayed.out;
}

TEST(Replay, ARecordingOfOtherContentIsRefusedNamingTheFingerprints) {
    prefs_test::TemporaryDirectory folder;
    const std::filesystem::path record = folder / "record.jsonl.gz";
    {
        ConsoleSession game(folder / "save", {"--headless", "--record", record.string()});
        game.Advance(1);
        game.Ok({{"cmd", "quit"}});
        game.Process().Wait();
    }
    ContentCopy changed;
    // The added newline changes the bytes of the file but not the JSON it holds; even that is
    // expected to count as other content.
    changed.Write("assets/hats/crown.json", changed.Read("assets/hats/crown.json") + "\n");
    const ChildResult refused = Replay(record, {"--content", changed.root.string()});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.err.find("was recorded with other content"), std::string::npos)
        << refused.err;
    EXPECT_EQ(refused.out.find("{\"replay\""), std::string::npos) << "nothing was played";
}

TEST(Replay, ADifferentInputIsFoundAtTheFirstCheckedMinuteNamingWhatDiffers) {
    prefs_test::TemporaryDirectory folder;
    const std::filesystem::path record = folder / "record.jsonl";
    {
        ConsoleSession game(folder / "save", {"--headless", "--record", record.string()});
        PlayAWhile(game);
        game.Ok({{"cmd", "quit"}});
        game.Process().Wait();
    }
    // Plain text reads too; the finger's first push on the stick lands elsewhere.
    const std::string plain = (folder / "plain.jsonl").string();
    // The record is compressed although its name ends in .jsonl. Were it not, gzip would fail and
    // the test would stop here.
    ASSERT_EQ(std::system(("gzip -dc < '" + record.string() + "' > '" + plain + "'").c_str()), 0);
    std::ifstream in(plain);
    std::string changed;
    bool moved = false;
    for (std::string text; std::getline(in, text);) {
        Json line = Json::parse(text);
        // Only the first sample with a positive first coordinate is shifted, so [120, 800] would
        // become [150, 800]. All other lines keep their values, which leaves this one push as the
        // sole cause of a difference.
        if (!moved && line.contains("p") && line["p"][0].get<float>() > 0.0f) {
            line["p"][0] = line["p"][0].get<float>() + 30.0f;
            moved = true;
        }
        // The ordered JSON type writes the keys back in the order they were read.
        changed += line.dump() + "\n";
    }
    ASSERT_TRUE(moved) << "the record holds the finger on the stick";
    // The temporary stream closes at the end of this statement, so the whole text is on file
    // before the replay opens it.
    std::ofstream(plain) << changed;

    const ChildResult replayed = Replay(plain);
    const Json outcome = OutcomeOf(replayed);
    EXPECT_EQ(replayed.exitCode, 1);
    EXPECT_EQ(outcome["equal"], false);
    // The shifted push steers the player elsewhere, so the reported difference has to name the
    // player.
    EXPECT_NE(outcome["difference"].get<std::string>().find("Player"), std::string::npos)
        << outcome.dump();
    EXPECT_NE(replayed.err.find("differs from the recording"), std::string::npos);
}

TEST(Replay, TheKeptRecordingReplaysWithEqualFingerprintsOnThisMachine) {
    const std::filesystem::path kept =
        std::filesystem::path(CORNERMART_SOURCE_DIR) / "tests/data/replays/first-minutes.jsonl.gz";
    const ChildResult replayed = Replay(kept);
    EXPECT_EQ(replayed.exitCode, 0)
        << replayed.err << "\nA content change makes the kept recording stale: record it again "
        << "with scripts/record-replay-fixture.sh";
    EXPECT_EQ(OutcomeOf(replayed)["equal"], true);
}

TEST(ReplayRecordFile, AFaultyRecordIsRefusedNamingTheLine) {
    prefs_test::TemporaryDirectory folder;
    const std::string header =
        R"({"replay":1,"seed":0,"startTime":"2026-12-26T08:00:00","map":0,"content":"00",)"
        R"("screen":[540,960],"windowed":false,"adNetwork":"","remoteConfig":"","save":{}})";
    struct Case {
        std::string text;
        std::string said;
    };
    const std::vector<Case> cases{
        {"", "the file is empty"},
        {"{\"replay\":7}\n", ":1: not a Corner Mart recording of version 1"},
        {header + "\n{\"d\":3,\"p\":[1,2]}\n{\"d\":0}\n",
         ":3: two input samples at the same sample"},
        {header + "\n{\"f\":5,\"what\":1}\n", ":2: a line of no kind"},
        {header + "\nnot json\n", ":2: "},
    };
    for (const Case& c : cases) {
        const std::filesystem::path file = folder / "record.jsonl";
        // Each round overwrites the same file, and the stream is closed before Read opens it.
        std::ofstream(file) << c.text;
        // Declared inside the loop, so a message from an earlier case cannot satisfy a later one.
        std::string error;
        EXPECT_FALSE(ReplayRecord::Read(file, error).has_value()) << c.said;
        EXPECT_NE(error.find(c.said), std::string::npos) << error;
    }
}

}  // namespace
