/*
 * Checks how an asynchronous scene load is spread over frames and in what order the old scene
 * leaves, the new one is built and the waiting routine resumes. The fixture gives the world a
 * scene source whose scenes are plain functions, and loggers on the objects write their lifecycle
 * calls into one shared log. Tests ask for a load, step the world frame by frame, then compare the
 * log, the operation's progress or the objects still found by path.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/core/SceneManager.h"
#include "platform/core/SceneSource.h"
#include "platform/core/World.h"
#include "support/LifecycleLog.h"

using namespace engine;

namespace {

// Short frames keep physics steps out of the logged timelines.
constexpr double FRAME = 0.001;
using Log = std::vector<std::string>;

// Maps a scene name to the function that fills the world. BuildScene uses at(), which throws for a
// name that is not in the map, so HasScene has to be asked first.
class FixtureScenes : public SceneSource {
public:
    std::map<std::string, std::function<void(World&)>> scenes;
    bool HasScene(const std::string& name) const override { return scenes.contains(name); }
    void BuildScene(World& world, const std::string& name) override { scenes.at(name)(world); }
};

// Loads a scene from its Start and records when the awaited load resumed.
class Loader : public LoggingBehaviour {
public:
    void Start() override {
        LoggingBehaviour::Start();
        StartCoroutine(Load());
    }
    // The routine belongs to the loader's own object, so that object must outlive the scene change
    // for the last line to be written.
    Routine Load() {
        co_await SceneManager::LoadSceneAsync("Map 0");
        Write("load resumed");
    }
};

struct SceneLoadFixture : testing::Test {
    // The log outlives the world, whose teardown still logs.
    Log log;
    // The world receives a plain pointer to this source. Members are destroyed in reverse order,
    // so declaring it before the world keeps it valid until the world is gone.
    FixtureScenes source;
    World world{WorldSettings{.sceneLoadFrames = 3}};

    void SetUp() override {
        world.Scenes().SetSource(&source);
        source.scenes["Map 0"] = [this](World& w) {
            AddLogger(*w.CreateGameObject("Shelf"), log, "shelf");
        };
    }
};

TEST_F(SceneLoadFixture, LoadActivatesAfterItsFramesAndResumesTheLoaderBeforeNewStarts) {
    GameObject* splash = world.CreateGameObject("Splash");
    world.DontDestroyOnLoad(*splash);
    AddLogger<Loader>(*splash, log, "splash");
    GameObject* old = world.CreateGameObject("OldRoot");
    AddLogger(*old, log, "old");
    world.Frame(FRAME);  // frame 1: both start, the load is asked for
    // Drops the lines of the first frame, so that the comparisons below hold only what happens
    // while the load is pending.
    log.clear();

    world.Frame(FRAME);  // frame 2
    world.Frame(FRAME);  // frame 3
    EXPECT_EQ(log, (Log{"splash.Update", "old.Update", "splash.LateUpdate", "old.LateUpdate",
                        "splash.Update", "old.Update", "splash.LateUpdate", "old.LateUpdate"}));
    log.clear();
    world.Frame(FRAME);  // frame 4: activation
    // The old scene is torn down completely before the new one is built. The waiting routine
    // resumes between the new object's OnEnable and its Start, and the new object still gets its
    // first Update on this same frame.
    EXPECT_EQ(log, (Log{"old.OnDisable", "old.OnDestroy", "shelf.Awake", "shelf.OnEnable",
                        "splash.load resumed", "shelf.Start", "splash.Update", "shelf.Update",
                        "splash.LateUpdate", "shelf.LateUpdate"}));
    EXPECT_TRUE(splash->IsAlive()) << "marked objects survive the load";
    EXPECT_EQ(world.FindByPath("OldRoot"), nullptr);
    EXPECT_NE(world.FindByPath("Shelf"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "Map 0");
}

TEST_F(SceneLoadFixture, HeldActivationParksProgressAtNinetyPercent) {
    auto operation = world.Scenes().LoadSceneAsync("Map 0");
    operation->SetAllowSceneActivation(false);
    // Ten frames are far more than the three the load needs, so only the withheld permission keeps
    // it from finishing. Once that is given, a single frame completes it.
    for (int i = 0; i < 10; ++i) {
        world.Frame(FRAME);
    }
    EXPECT_FALSE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 0.9f);
    operation->SetAllowSceneActivation(true);
    world.Frame(FRAME);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->Progress(), 1.0f);
}

// A name the source does not have yields a null operation, so callers must check the result before
// using it.
TEST_F(SceneLoadFixture, UnknownSceneGivesNoOperation) {
    EXPECT_EQ(world.Scenes().LoadSceneAsync("Map 9"), nullptr);
}

TEST_F(SceneLoadFixture, DontDestroyOnLoadOfAChildIsRefused) {
    GameObject* root = world.CreateGameObject("Root");
    GameObject* child = world.CreateGameObject("Child", &root->GetTransform());
    world.DontDestroyOnLoad(*child);
    world.Scenes().LoadSceneAsync("Map 0");
    for (int i = 0; i < 4; ++i) {
        world.Frame(FRAME);
    }
    // The root is gone after the load, so marking the child did not extend the protection to its
    // parent.
    EXPECT_EQ(world.FindByPath("Root"), nullptr);
}

}  // namespace
