/*
 * Boots the whole game headless on the shipped content and checks start-up from outside: scenes,
 * log lines, saved values and pooled objects. The fixture gives a test an empty save folder and a
 * log sink, Launch builds and boots a game on them, and the test then moves it on with Step. The
 * game's parts are reached through their Ins() singletons after a launch, while that game is still
 * in scope. The save test runs two games in a row on one folder and edits the database between
 * them.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "data/DataManager.h"
#include "flow/GameManager.h"
#include "foundation/PoolObjects.h"
#include "foundation/RecylableObject.h"
#include "platform/core/Debug.h"
#include "platform/core/Resources.h"
#include "platform/core/SceneManager.h"
#include "ui/BaseGUI.h"
#include "ui/GUIController.h"
#include "ui/GuiName.h"

using namespace engine;
using NimloExtension::Common::PoolObjects;
using NimloExtension::Common::RecylableObject;
using NimloExtension::GUI::GUIController;
using NimloExtension::GUI::GuiName;

namespace {

// A whole game booted headless from the shipped content, with its own save folder and the
// log captured.
class BootFixture : public testing::Test {
protected:
    // The process id keeps test processes running side by side apart, and the test name does the
    // same for tests within one process.
    std::filesystem::path saveDir = std::filesystem::temp_directory_path() /
                                    ("cornermart-boot-" + std::to_string(getpid()) + "-" +
                                     testing::UnitTest::GetInstance()->current_test_info()->name());
    std::vector<std::string> log;

    void SetUp() override {
        std::filesystem::remove_all(saveDir);
        // The sink holds a pointer to this fixture, so TearDown has to reset it before the fixture
        // is destroyed. The games are locals of the test bodies and are gone by then, so what they
        // log while being destroyed still has a live sink.
        Debug::SetSink([this](LogLevel, std::string_view line) { log.emplace_back(line); });
    }
    void TearDown() override {
        Debug::ResetSink();
        std::filesystem::remove_all(saveDir);
    }

    std::unique_ptr<GameApp> Launch() {
        LaunchOptions options;
        options.headless = true;
        options.saveDir = saveDir.string();
        options.contentDir = std::string(CORNERMART_SOURCE_DIR) + "/content";
        auto game = std::make_unique<GameApp>(options);
        game->Boot();
        return game;
    }

    // Compares whole lines, so callers give the exact text and not a part of it.
    bool Logged(std::string_view line) const {
        return std::find(log.begin(), log.end(), line) != log.end();
    }

    // Steps until the map's load reports done; returns the frames it took.
    static int StepUntilLoaded(GameApp& game, const std::string& scene, int limit = 120) {
        // Steps before it looks, so a success is at least 1 and -1 is left for a scene that did
        // not become active in time; callers ask for more than 0. The default 120 frames are 2 s
        // at 1/60 s each.
        for (int frame = 1; frame <= limit; ++frame) {
            game.Step();
            if (SceneManager::GetActiveScene().name == scene) {
                return frame;
            }
        }
        return -1;
    }

    // Needs a game to have run on the folder first: sqlite3_open would make an empty database, and
    // an insert into a table that is not there fails. It returns void because ASSERT_EQ cannot be
    // used in a function with a result.
    void WriteWithSqlite(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open((saveDir / "prefs.sqlite3").c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
        // sqlite3_exec allocates the message and leaves freeing it to the caller. After a success
        // it is null, which sqlite3_free ignores.
        sqlite3_free(error);
        sqlite3_close(db);
    }
};

TEST_F(BootFixture,
       ColdStartOpensTheLoadingScreenLoadsMapZeroAndUncoversItOneAndAHalfSecondsLater) {
    auto game = Launch();
    ASSERT_GT(StepUntilLoaded(*game, "Map 0"), 0);
    EXPECT_TRUE(Logged("Target frame rate: 60"));
    EXPECT_TRUE(Logged("[GuiController] Open gui: LoadingGUI"));
    EXPECT_EQ(GameManager::Ins()->CurrentMapIndex(), 0);

    auto* loading = GUIController::Ins()->GetGUI(GuiName::Loading);
    ASSERT_NE(loading, nullptr);
    // 1.5 s after the load is done, in 1/60 s frames: still covered at 89, uncovering at 90.
    game->Step(89);
    EXPECT_TRUE(loading->IsOpenning());
    game->Step(1);
    EXPECT_FALSE(loading->IsOpenning());
    game->Step(31);  // the fade takes 0.5 s, then the screen's object is switched off
    EXPECT_FALSE(loading->GetGameObject().ActiveSelf());
}

TEST_F(BootFixture, ValuesWrittenIntoTheSaveAreReadBackAndBoostsAreResetAtStart) {
    // This run creates the save. The temporary game is destroyed at the end of the statement,
    // before the database is opened for writing.
    Launch()->Shutdown();
    WriteWithSqlite(
        "INSERT OR REPLACE INTO prefs(key, type, value) VALUES "
        "('COIN', 1, 777), ('MAP_PROGRESS0', 1, 3), ('IS_UNLOCK_UPGRADEhat_crown', 1, 1),"
        "('PLAYER_SPEED_BUFF', 1, 1)");

    auto game = Launch();
    ASSERT_GT(StepUntilLoaded(*game, "Splash"), 0);
    DataManager* data = DataManager::Ins();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Coin(), 777);
    EXPECT_EQ(data->GetMapProgress(0), 3);
    EXPECT_EQ(data->PlayerSpeedBuffed(), 0) << "boosts never survive a restart";
    // Starts as false so that a hat missing from the list fails the test just as a locked one
    // does.
    bool crownUnlocked = false;
    for (HatData* hat : data->ListHatData()->Datas()) {
        if (hat->ID() == "hat_crown") {
            crownUnlocked = hat->IsUnlocked();
        }
    }
    EXPECT_TRUE(crownUnlocked);
}

TEST_F(BootFixture, PooledSpawnsKeepWorkingAfterTheMapIsLoadedAgain) {
    auto game = Launch();
    ASSERT_GT(StepUntilLoaded(*game, "Map 0"), 0);
    auto* bill =
        Resources::LoadTemplate("prefabs/goods/MoneyBill")->GetComponent<RecylableObject>();
    ASSERT_NE(bill, nullptr);

    RecylableObject* first = PoolObjects::Ins()->SpawnObject(bill, Vector3(1, 0, 1));
    ASSERT_NE(first, nullptr);
    // Recycled before the map is loaded again, so the pool holds a used bill across the load.
    first->Recyle();

    GameManager::Ins()->LoadMap(0);
    game->Step(5);
    RecylableObject* second = PoolObjects::Ins()->SpawnObject(bill, Vector3(2, 0, 2));
    ASSERT_NE(second, nullptr) << "the pool and its template survived the load";
    EXPECT_TRUE(second->GetGameObject().ActiveInHierarchy());
    EXPECT_TRUE(first->IsAlive())
        << "pooled bills live in the pool, not in the map that was unloaded";
}

}  // namespace
