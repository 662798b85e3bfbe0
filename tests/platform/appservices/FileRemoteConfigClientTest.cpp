/*
 * Runs the remote configuration client against a JSON file and a cache folder whose content each
 * test decides. Values pass from the file through Fetch, wait for Activate, and then become
 * readable with GetString and are kept in the cache for the next client. Answers arrive during
 * Update, so the tests call it after each request and look at the values in between. Failed
 * fetches are checked from two sides: the log lines they leave and the values that must not
 * change. The last test stands apart and checks how the default path is built from the
 * environment.
 */
#include "platform/appservices/FileRemoteConfigClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Debug.h"
#include "platform/prefs/PrefsTestFiles.h"
#include "support/LogCapture.h"
#include "support/ScopedEnvironment.h"

using engine::FileRemoteConfigClient;
using engine::LogLevel;
using prefs_test::TemporaryDirectory;
using prefs_test::WriteBytes;
using testing::HasSubstr;

namespace {

// A configuration folder and a save folder, and a client that reads the one and caches in the
// other; a second client over the same folders is the game started again.
class FileRemoteConfigClientTest : public testing::Test {
protected:
    // Set before each test, so a count of log lines does not depend on the state an earlier test
    // left behind.
    void SetUp() override { engine::Debug::SetEnabled(true); }

    std::filesystem::path ConfigFile() const { return config / "remote-config.json"; }
    void WriteConfig(const std::string& text) const { WriteBytes(ConfigFile(), text); }
    // Each call builds a separate client over the same two folders, which lets a test see what
    // survives on disk.
    FileRemoteConfigClient MakeClient() const {
        return FileRemoteConfigClient(ConfigFile(), save.Path());
    }

    // Fetches and, when the fetch succeeded, activates; each answer comes on an Update.
    static bool FetchAndActivate(FileRemoteConfigClient& client) {
        bool answered = false;
        client.Fetch(0, [&] { answered = true; });
        // The callback writes to a local variable by reference, so it has to run before this
        // method returns. One Update is expected to be enough for that.
        client.Update();
        EXPECT_TRUE(answered);
        // Leaves before Activate, so after a failed fetch the values in use are the ones from
        // before.
        if (!client.LastFetchSucceeded()) {
            return false;
        }
        client.Activate([] {});
        client.Update();
        return true;
    }

    TemporaryDirectory config;
    TemporaryDirectory save;
    test_support::LogCapture log;
};

TEST_F(FileRemoteConfigClientTest, ValuesOfEveryKindReadAsTextAndDefaultsFillTheRest) {
    WriteConfig(R"({
        "test_android": {"IsUseApplovin": true, "TimeBetweenShowFull": 30.5},
        "test_android_more_game_link": "https://example.org/marts",
        "count": 7, "flag": false, "list": [1, "two"], "nothing": null
    })");
    FileRemoteConfigClient client = MakeClient();
    // One key is also in the file and the other is not. After activation the first must give way
    // to the file's value, while the second keeps its default.
    client.SetDefaults({{"test_android", "O"}, {"test_android_notification_setting", "O"}}, [] {});
    client.Update();
    EXPECT_EQ(client.GetString("test_android"), "O") << "nothing is read before activation";

    ASSERT_TRUE(FetchAndActivate(client));
    // A text at the top level loses its quotes, while one inside a list keeps them, as "two" does.
    // Objects and lists come back as compact JSON without the spaces of the file. A JSON null
    // reads as the word null, and a key found in neither place reads as an empty text.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"test_android", R"({"IsUseApplovin":true,"TimeBetweenShowFull":30.5})"},
        {"test_android_more_game_link", "https://example.org/marts"},
        {"count", "7"},
        {"flag", "false"},
        {"list", R"([1,"two"])"},
        {"nothing", "null"},
        {"test_android_notification_setting", "O"},
        {"absent", ""},
    };
    for (const auto& [key, value] : expected) {
        EXPECT_EQ(client.GetString(key), value) << key;
    }
}

TEST_F(FileRemoteConfigClientTest, EveryOperationAnswersOnALaterUpdateInTheOrderAsked) {
    WriteConfig(R"({"k": "fetched"})");
    FileRemoteConfigClient client = MakeClient();
    std::vector<std::string> answers;
    client.SetDefaults({{"k", "default"}}, [&] { answers.push_back("defaults"); });
    client.Fetch(0, [&] {
        answers.push_back("fetch");
        // Asks for something new while Update is still giving answers. Such a nested request must
        // neither run at once nor join the current round, so its answer comes one Update later.
        client.Activate([&] { answers.push_back("activate"); });
    });
    EXPECT_TRUE(answers.empty()) << "never inside the call";

    client.Update();
    EXPECT_EQ(answers, (std::vector<std::string>{"defaults", "fetch"}));
    EXPECT_EQ(client.GetString("k"), "default") << "asked while Update answered: waits";
    client.Update();
    EXPECT_EQ(answers, (std::vector<std::string>{"defaults", "fetch", "activate"}));
    EXPECT_EQ(client.GetString("k"), "fetched");
}

TEST_F(FileRemoteConfigClientTest, AMissingFileIsAFailedFetchWithOneInformationLine) {
    FileRemoteConfigClient client = MakeClient();
    // Its answer is given by the Update inside FetchAndActivate, together with the answer of the
    // fetch.
    client.SetDefaults({{"k", "default"}}, [] {});
    EXPECT_FALSE(FetchAndActivate(client));
    EXPECT_EQ(client.GetString("k"), "default");
    ASSERT_EQ(log.lines.size(), 1u);
    // No file is an ordinary state and is logged as information, whereas a file that exists but
    // cannot be used is logged as a warning in the next test.
    EXPECT_EQ(log.lines[0].level, LogLevel::Info);
    EXPECT_THAT(log.lines[0].text, HasSubstr("no file at " + ConfigFile().string()));
}

TEST_F(FileRemoteConfigClientTest, ABrokenFileFailsTheFetchWithOneMessageAndKeepsWhatWasActivated) {
    struct Case {
        const char* what;
        std::string text;
        const char* fault;
    };
    // One byte over the limit, the smallest length that must be refused. The message expected
    // below gives it as 65537.
    const std::string longValue(engine::RemoteConfigFile::MAX_VALUE_BYTES + 1, 'x');
    // An object holding 20 opened lists is 21 levels deep, beyond the limit of 16. The lists are
    // never closed, so the depth must be reported before the parser reaches the missing end.
    std::string deep = R"({"k":)";
    for (int i = 0; i < 20; ++i) {
        deep += "[";
    }
    // The first text is 10 characters long, so its error is at column 11, just past the end. The
    // file of spaces is not JSON either, but it must be refused for its size. Each fault is a
    // fragment of the one warning the case may log.
    const std::vector<Case> cases = {
        {"not JSON", R"({"k": "v",)", "is not JSON (bad JSON at line 1, column 11"},
        {"a list", R"(["k", "v"])", "holds a JSON array, not an object"},
        {"a text", R"("k")", "holds a JSON string, not an object"},
        {"repeated key", R"({"k": "a", "k": "b"})", "the member \"k\" is given twice"},
        {"too deep", deep, "nesting deeper than 16"},
        {"value too long", R"({"k": ")" + longValue + R"("})",
         "gives \"k\" a value of 65537 bytes"},
        {"too big", std::string(engine::RemoteConfigFile::MAX_FILE_BYTES + 1, ' '),
         "larger than 1 MB"},
    };
    // One client goes through all the cases, so a bad file that damaged the active values would
    // also show in the cases after it.
    FileRemoteConfigClient client = MakeClient();
    WriteConfig(R"({"k": "good"})");
    ASSERT_TRUE(FetchAndActivate(client));

    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.what);
        // Drops the lines of the previous case, so the count of one below belongs to this case
        // alone.
        log.lines.clear();
        WriteConfig(entry.text);
        EXPECT_FALSE(FetchAndActivate(client));
        EXPECT_EQ(client.GetString("k"), "good");
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        EXPECT_THAT(log.lines[0].text, HasSubstr(ConfigFile().string()));
        EXPECT_THAT(log.lines[0].text, HasSubstr(entry.fault));
    }
    // The new client neither fetches nor activates, and the configuration file now holds the last
    // broken text, so the value can come only from the cache.
    EXPECT_EQ(MakeClient().GetString("k"), "good") << "the cache still holds the good values";
}

TEST_F(FileRemoteConfigClientTest, ActivatedValuesAreReadAtTheNextStartUntilAFetchIsActivated) {
    WriteConfig(R"({"k": "first run"})");
    {
        // The inner block ends this client before the next one is made, as closing the game would.
        FileRemoteConfigClient firstRun = MakeClient();
        ASSERT_TRUE(FetchAndActivate(firstRun));
    }
    // The file changes between the runs. Reading "first run" below therefore proves that the value
    // came from the cache and not from a fresh look at the file.
    WriteConfig(R"({"k": "second run"})");
    FileRemoteConfigClient secondRun = MakeClient();
    // A cached value wins over a default set later, so the default must not appear below.
    secondRun.SetDefaults({{"k", "default"}}, [] {});
    secondRun.Update();
    EXPECT_EQ(secondRun.GetString("k"), "first run");

    bool fetched = false;
    secondRun.Fetch(0, [&] { fetched = true; });
    secondRun.Update();
    EXPECT_EQ(secondRun.GetString("k"), "first run") << "fetched values wait for activation";
    secondRun.Activate([] {});
    secondRun.Update();
    EXPECT_EQ(secondRun.GetString("k"), "second run");
    EXPECT_TRUE(log.Warnings().empty());
}

TEST_F(FileRemoteConfigClientTest, ABrokenCacheIsReportedIgnoredAndReplacedByTheNextActivation) {
    // Made only to learn where the cache file lies. It is built before the file is damaged, so the
    // single warning counted below comes from the second client.
    FileRemoteConfigClient probe = MakeClient();
    // The text stops in the middle of a string, as a write that was interrupted would leave it.
    WriteBytes(probe.CacheFile(), "{\"k\": \"cut sho");
    FileRemoteConfigClient client = MakeClient();
    client.SetDefaults({{"k", "default"}}, [] {});
    client.Update();
    EXPECT_EQ(client.GetString("k"), "default");
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_THAT(log.Warnings()[0], HasSubstr("the cache " + probe.CacheFile().string()));

    WriteConfig(R"({"k": "fresh"})");
    ASSERT_TRUE(FetchAndActivate(client));
    // A new client can read the cache again, so the activation replaced the damaged file. The .tmp
    // name beside it must be gone once the activation is done.
    EXPECT_EQ(MakeClient().GetString("k"), "fresh");
    EXPECT_FALSE(std::filesystem::exists(probe.CacheFile().string() + ".tmp"));
}

TEST(FileRemoteConfigClientPath, DefaultPathFollowsXdgConfigHomeElseHome) {
    struct Case {
        const char* configHome;
        const char* expected;
    };
    // A null entry leaves the variable unset. An empty or relative value counts as if it were
    // unset, and the path then falls back to .config under HOME.
    const Case cases[] = {
        {"/etc/xdg-user", "/etc/xdg-user/cornermart/remote-config.json"},
        {nullptr, "/home/ana/.config/cornermart/remote-config.json"},
        {"", "/home/ana/.config/cornermart/remote-config.json"},
        {"relative/config", "/home/ana/.config/cornermart/remote-config.json"},
    };
    test_support::ScopedEnvironment home("HOME", "/home/ana");
    for (const Case& entry : cases) {
        // Lives for one pass of the loop, so each case starts from the environment outside the
        // loop and not from the previous case.
        test_support::ScopedEnvironment configHome("XDG_CONFIG_HOME", entry.configHome);
        EXPECT_EQ(FileRemoteConfigClient::DefaultPath().string(), entry.expected)
            << "XDG_CONFIG_HOME=" << (entry.configHome ? entry.configHome : "(unset)");
    }
}

}  // namespace
