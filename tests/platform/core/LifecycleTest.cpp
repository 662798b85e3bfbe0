/*
 * Pins the order in which a world calls its behaviours, from waking through the frame calls to
 * destruction and quitting. Logging behaviours write their calls into a shared list, and the tests
 * compare that list whole, so a missing, extra or misplaced call fails. Time moves just when a
 * test calls Frame, which makes physics steps and delayed destruction exact. The log is often
 * cleared after the set-up, so that the comparison covers the later calls alone.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "support/LifecycleLog.h"

using namespace engine;

namespace {

constexpr double FRAME = 1.0 / 60.0;
// A frame too short to reach a physics step, for tests about the per-frame calls.
constexpr double SHORT_FRAME = 0.001;
using Log = std::vector<std::string>;

// Spawns a copy of its template from Update on the first frame, as a spawner does.
class Spawner : public LoggingBehaviour {
public:
    // Must be set before the first frame, because Update dereferences it without a check.
    GameObject* prefab = nullptr;
    GameObject* spawned = nullptr;
    void Update() override {
        // The base call logs "spawner.Update" first, so the copy's own wake calls follow it in the
        // log.
        LoggingBehaviour::Update();
        // The stored pointer doubles as the flag that keeps later frames from spawning again.
        if (!spawned) {
            spawned = GetWorld().Instantiate(*prefab);
        }
    }
};

TEST(Lifecycle, FirstFrameRunsStartBeforeUpdateAndPhysicsStepsBeforeUpdate) {
    Log log;
    World world;
    AddLogger(*world.CreateGameObject("Box"), log, "a");
    // Awake and OnEnable run as soon as the logger is attached to an active object, with no frame
    // needed.
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));

    log.clear();
    world.Frame(0.02);  // exactly one physics step
    EXPECT_EQ(log, (Log{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));

    log.clear();
    // Start does not come again, and 0.01 is half of the 0.02 step, so FixedUpdate is left out.
    world.Frame(0.01);  // not enough game time for a step
    EXPECT_EQ(log, (Log{"a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, EveryObjectOfABuildWakesBeforeAnyStart) {
    Log log;
    World world;
    {
        // While this scope is open, new behaviours stay asleep, so the hierarchy can be put
        // together before any Awake sees it.
        World::Construction build(world);
        GameObject* root = world.CreateGameObject("Root");
        AddLogger(*root, log, "root");
        AddLogger(*world.CreateGameObject("Child", &root->GetTransform()), log, "child");
        EXPECT_TRUE(log.empty());
        // Activating the root is enough to wake the child as well, parent first.
        world.Activate(*root);
    }
    world.Frame(SHORT_FRAME);
    // Each phase finishes for both objects before the next begins: "child.Awake" comes before
    // "root.Start", and "child.Start" before "root.Update".
    EXPECT_EQ(log, (Log{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable",
                        "root.Start", "child.Start", "root.Update", "child.Update",
                        "root.LateUpdate", "child.LateUpdate"}));
}

TEST(Lifecycle, ObjectCreatedInactiveWakesOnlyAtFirstActivation) {
    Log log;
    World world;
    GameObject* object = world.CreateGameObject("Hidden");
    object->SetActive(false);
    AddLogger(*object, log, "a");
    world.Frame(SHORT_FRAME);
    EXPECT_TRUE(log.empty()) << "no Awake, no update while inactive";

    // Awake and OnEnable run inside this call, while Start waits for the next frame.
    object->SetActive(true);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable"}));
    world.Frame(SHORT_FRAME);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));

    log.clear();
    // Destruction waits for the end of the frame, so the object still gets its Update and
    // LateUpdate before OnDisable and OnDestroy.
    world.Destroy(object);
    world.Frame(SHORT_FRAME);
    EXPECT_EQ(log, (Log{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
}

TEST(Lifecycle, DisabledBehaviourWakesButStartsOnlyWhenEnabled) {
    Log log;
    World world;
    GameObject* object = world.CreateGameObject("Box");
    LoggingBehaviour* logger = nullptr;
    {
        World::Construction build(world);
        logger = AddLogger(*object, log, "a");
        // Disabled while the build scope is open, before anything has woken; otherwise OnEnable
        // would already be in the log.
        logger->SetEnabled(false);
    }
    world.Activate(*object);
    world.Frame(SHORT_FRAME);
    // Awake depends on the object being active and not on the behaviour being enabled, so it is
    // the one call made here.
    EXPECT_EQ(log, (Log{"a.Awake"}));

    logger->SetEnabled(true);
    world.Frame(SHORT_FRAME);
    EXPECT_EQ(log, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(Lifecycle, CopySpawnedDuringUpdateStartsBeforeLateUpdateAndUpdatesNextFrame) {
    Log log;
    World world;
    // A template is kept out of the running world: neither adding a behaviour to it nor running a
    // frame logs a call for it.
    GameObject* prefab = world.CreateTemplateObject("Coin");
    AddLogger(*prefab, log, "coin");
    EXPECT_TRUE(log.empty()) << "templates never wake";

    auto* spawner = AddLogger<Spawner>(*world.CreateGameObject("Spawner"), log, "spawner");
    spawner->prefab = prefab;
    world.Frame(SHORT_FRAME);  // spawner starts; spawns during its Update
    // The copy wakes inside Instantiate, in the middle of the update phase. It misses that phase
    // but is started in time for LateUpdate, so "coin.Update" first appears in the next frame.
    EXPECT_EQ(log, (Log{"spawner.Awake", "spawner.OnEnable", "spawner.Start", "spawner.Update",
                        "coin.Awake", "coin.OnEnable", "coin.Start", "spawner.LateUpdate",
                        "coin.LateUpdate"}));
    log.clear();
    world.Frame(SHORT_FRAME);
    EXPECT_EQ(log, (Log{"spawner.Update", "coin.Update", "spawner.LateUpdate", "coin.LateUpdate"}));
}

TEST(Lifecycle, DeactivationDisablesTheWholeSubtreeAndReactivationResumesWithoutNewStart) {
    Log log;
    World world;
    GameObject* root = world.CreateGameObject("Root");
    GameObject* child = world.CreateGameObject("Child", &root->GetTransform());
    AddLogger(*child, log, "child");
    world.Frame(SHORT_FRAME);
    log.clear();

    // The child reads as inactive through its parent, while its own flag stays true; that flag is
    // what brings it back when the root is shown again.
    root->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    world.Frame(SHORT_FRAME);
    root->SetActive(true);
    world.Frame(SHORT_FRAME);
    // The frame run while hidden adds nothing, and no second "child.Start" follows, because Start
    // belongs to the first activation.
    EXPECT_EQ(log, (Log{"child.OnDisable", "child.OnEnable", "child.Update", "child.LateUpdate"}));
}

TEST(Lifecycle, ReparentingUnderAnInactiveParentDeactivates) {
    Log log;
    World world;
    GameObject* hiddenParent = world.CreateGameObject("Pool");
    hiddenParent->SetActive(false);
    GameObject* item = world.CreateGameObject("Item");
    AddLogger(*item, log, "item");
    log.clear();
    // Moving under an inactive parent sends OnDisable at once, just as hiding the object would,
    // and moving back out sends OnEnable.
    item->GetTransform().SetParent(&hiddenParent->GetTransform());
    EXPECT_EQ(log, (Log{"item.OnDisable"}));
    item->GetTransform().SetParent(nullptr);
    EXPECT_EQ(log, (Log{"item.OnDisable", "item.OnEnable"}));
}

TEST(Lifecycle, DestroyIsDeferredToTheEndOfTheFrameAndEmptiesRefs) {
    Log log;
    World world;
    GameObject* object = world.CreateGameObject("Box");
    auto* logger = AddLogger(*object, log, "a");
    // These refs do not keep the object alive; they turn empty once it is destroyed, where a raw
    // pointer would dangle.
    Ref<GameObject> objectRef(object);
    Ref<LoggingBehaviour> behaviourRef(logger);
    world.Frame(SHORT_FRAME);
    log.clear();

    world.Destroy(object);
    EXPECT_TRUE(objectRef) << "a destroyed object reads as present until the flush";
    EXPECT_TRUE(behaviourRef);
    world.Frame(SHORT_FRAME);
    EXPECT_EQ(log, (Log{"a.Update", "a.LateUpdate", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(behaviourRef);
    // Comparing with nullptr must agree with the conversion to bool.
    EXPECT_TRUE(objectRef == nullptr);
}

TEST(Lifecycle, DelayedDestroyCountsGameTime) {
    World world;
    GameObject* object = world.CreateGameObject("Box");
    Ref<GameObject> ref(object);
    world.Destroy(object, 0.5);
    // With the time scale at 0, a full second of real frames adds no game time to the delay.
    world.SetTimeScale(0);
    for (int i = 0; i < 60; ++i) {
        world.Frame(FRAME);
    }
    EXPECT_TRUE(ref) << "time scale 0 holds a delayed destroy";
    world.SetTimeScale(1);
    // 29 frames of 1/60 make about 0.483 seconds, just short of the 0.5 delay; the thirtieth frame
    // reaches it.
    for (int i = 0; i < 29; ++i) {
        world.Frame(FRAME);
    }
    EXPECT_TRUE(ref);
    world.Frame(FRAME);
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, DestroyingAComponentLeavesItsObject) {
    Log log;
    World world;
    GameObject* object = world.CreateGameObject("Box");
    Ref<LoggingBehaviour> logger(AddLogger(*object, log, "a"));
    // Passing the component and not its object limits the destruction to that component.
    world.Destroy(logger.Get());
    world.Frame(SHORT_FRAME);
    EXPECT_FALSE(logger);
    EXPECT_TRUE(object->IsAlive());
    EXPECT_EQ(object->GetComponent<LoggingBehaviour>(), nullptr);
}

TEST(Lifecycle, TimeScaleZeroRunsUpdateWithoutPhysicsSteps) {
    Log log;
    World world;
    AddLogger(*world.CreateGameObject("Box"), log, "a");
    world.SetTimeScale(0);
    // Drops the Awake and OnEnable entries written when the logger was attached.
    log.clear();
    world.Frame(0.1);
    EXPECT_EQ(log, (Log{"a.Start", "a.Update", "a.LateUpdate"}));
    EXPECT_FLOAT_EQ(static_cast<float>(world.Clock().time), 0.0f);
    // Unscaled time goes on counting at scale 0, while game time stands still.
    EXPECT_NEAR(world.Clock().unscaledTime, 0.1, 1e-12);
}

TEST(Lifecycle, ALongFrameIsCappedAndCatchesUpInFixedSteps) {
    World world;
    world.Frame(5.0);
    // The 5 seconds are cut to 1/3 of a second of game time. Sixteen steps of 0.02 use 0.32 of it,
    // and the remaining 0.013 is too little for a seventeenth.
    EXPECT_NEAR(world.Clock().time, 1.0 / 3.0, 1e-9);
    EXPECT_EQ(world.Clock().fixedStepCount, 16u);  // floor((1/3) / 0.02)
}

TEST(Lifecycle, QuitCallsOnApplicationQuitThenDestroysEverything) {
    struct Quitter : LoggingBehaviour {
        void OnApplicationQuit() override { Write("OnApplicationQuit"); }
    };
    Log log;
    World world;
    GameObject* object = world.CreateGameObject("Box");
    AddLogger<Quitter>(*object, log, "a");
    Ref<GameObject> ref(object);
    world.Frame(SHORT_FRAME);
    log.clear();
    // Quit destroys without waiting for another frame, so the ref is already empty when it
    // returns.
    world.Quit();
    EXPECT_EQ(log, (Log{"a.OnApplicationQuit", "a.OnDisable", "a.OnDestroy"}));
    EXPECT_FALSE(ref);
}

TEST(Lifecycle, ThePauseHooksRunWhenTheFirstReasonComesAndTheLastGoes) {
    struct Pauser : LoggingBehaviour {
        void OnApplicationPause(bool paused) override { Write(paused ? "paused" : "resumed"); }
    };
    Log log;
    World world;
    AddLogger<Pauser>(*world.CreateGameObject("Box"), log, "a");
    world.Frame(SHORT_FRAME);
    log.clear();
    // Focus lost, an ad covers the game, focus back, the ad closes: one pause, one resume.
    world.SetPaused(PauseReason::FocusLost, true);
    world.SetPaused(PauseReason::CoveredByAd, true);
    world.SetPaused(PauseReason::FocusLost, false);
    EXPECT_TRUE(world.IsPaused());
    // Clearing a reason that is already clear must not add another resume to the log.
    world.SetPaused(PauseReason::FocusLost, false);
    world.SetPaused(PauseReason::CoveredByAd, false);
    EXPECT_FALSE(world.IsPaused());
    EXPECT_EQ(log, (Log{"a.paused", "a.resumed"}));
}

}  // namespace

// The answer is kept between changes, so each change that can flip it must be seen by every
// object below it, also by one asked just before the change.
TEST(Lifecycle, ActiveInHierarchyFollowsEveryActivationAndParentChangeAbove) {
    World world;
    GameObject* shown = world.CreateGameObject("Shown");
    GameObject* hidden = world.CreateGameObject("Hidden");
    hidden->SetActive(false);
    GameObject* middle = world.CreateGameObject("Middle", &shown->GetTransform());
    GameObject* leaf = world.CreateGameObject("Leaf", &middle->GetTransform());
    // Asking here first makes the leaf hold an answer, so the checks below would catch one that
    // had gone stale.
    ASSERT_TRUE(leaf->ActiveInHierarchy());

    shown->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy()) << "a grandparent hidden";
    shown->SetActive(true);
    EXPECT_TRUE(leaf->ActiveInHierarchy()) << "the grandparent shown again";

    middle->GetTransform().SetParent(&hidden->GetTransform());
    EXPECT_FALSE(leaf->ActiveInHierarchy()) << "moved under a hidden object";
    // A null parent makes the object a root, so its own flag alone decides.
    middle->GetTransform().SetParent(nullptr);
    EXPECT_TRUE(leaf->ActiveInHierarchy()) << "taken out to the root";
    leaf->SetActive(false);
    EXPECT_FALSE(leaf->ActiveInHierarchy()) << "itself hidden";
    EXPECT_TRUE(middle->ActiveInHierarchy()) << "a parent of a hidden object";
}
