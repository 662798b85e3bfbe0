/*
 * Checks how PoolObjects lends out copies of a template, takes them back and lends them again. A
 * spawn takes the oldest idle instance from the queue of the template's name and makes a new one
 * if there is none; Recyle or DestroyObject puts it back, switched off and parented to the pool.
 * The tests also cover stale handles, timed recycling, map loads and refused templates. Raw
 * pointers serve to check that the very same instance returns, and Ref is used where an object may
 * have been destroyed.
 */
#include "foundation/PoolObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "foundation/PooledRef.h"
#include "foundation/ReflectedField.h"
#include "platform/core/Debug.h"
#include "platform/core/SceneSource.h"
#include "platform/core/World.h"
#include "support/LogCapture.h"

using namespace engine;
using NimloExtension::Common::PooledRef;
using NimloExtension::Common::PoolObjects;
using NimloExtension::Common::RecylableObject;

namespace {

constexpr double FRAME = 1.0 / 60.0;

// A pooled object that counts how often it was handed out.
class Coin : public RecylableObject {
public:
    int spawns = 0;
    void OnSpawn() override {
        // The override replaces the base version, so that one has to be called for the pooled
        // object's own spawn work to happen.
        RecylableObject::OnSpawn();
        ++spawns;
    }
};

// A second component for the same object as a Coin, to check that the typed SpawnObject finds a
// component other than the one it was given.
class Marker : public Behaviour {};

class FixtureScenes : public SceneSource {
public:
    // Scene name to the function that fills the world for it. BuildScene uses at, which throws for
    // a name that was not added.
    std::map<std::string, std::function<void(World&)>> scenes;
    bool HasScene(const std::string& name) const override { return scenes.contains(name); }
    void BuildScene(World& world, const std::string& name) override { scenes.at(name)(world); }
};

struct PoolObjectsFixture : testing::Test {
    // With one load frame, a single Frame call after LoadSceneAsync completes the map change.
    World world{WorldSettings{.sceneLoadFrames = 1}};
    PoolObjects* pool = nullptr;
    Coin* coinTemplate = nullptr;

    void SetUp() override {
        GameObject* poolObject = world.CreateGameObject("PoolObjects");
        pool = poolObject->AddComponent<PoolObjects>();
        // Keeps the pool through map loads, and with it the idle instances that are its children.
        world.DontDestroyOnLoad(*poolObject);
        coinTemplate = MakeTemplate("Coin");
    }

    // Builds the template with CreateTemplateObject, because the pool refuses an ordinary object
    // of the world. Its x of 7 shows later whether an instance took over the template's position.
    Coin* MakeTemplate(const std::string& name) {
        GameObject* object = world.CreateTemplateObject(name);
        object->GetTransform().SetPosition(Vector3(7.0f, 0.0f, 0.0f));
        return object->AddComponent<Coin>();
    }

    Coin* Spawn(Transform* parent = nullptr) {
        // The pool returns the base type. The cast holds because the instances queued under this
        // name are copies of a Coin.
        return static_cast<Coin*>(pool->SpawnObject(coinTemplate, parent));
    }

    void RunFor(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so that a quotient just below 36 for 0.6 s is
        // not cut to 35.
        for (int frame = 0; frame < static_cast<int>(seconds / FRAME + 0.5); ++frame) {
            world.Frame(FRAME);
        }
    }
};

// Both coins are given back before either is asked for, so the order of return shows a queue; a
// stack would hand out the second one first. Once the queue is empty, the third spawn makes a new
// coin whose count starts at 1.
TEST_F(PoolObjectsFixture, RecycledInstancesAreHandedOutAgainOldestFirst) {
    Transform* shelf = &world.CreateGameObject("Shelf")->GetTransform();
    shelf->SetPosition(Vector3(0.0f, 2.0f, 0.0f));
    Coin* first = Spawn(shelf);
    Coin* second = Spawn(shelf);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(first, second);
    EXPECT_EQ(first->PoolName(), "Coin");
    EXPECT_EQ(first->GetTransform().Parent(), shelf);
    EXPECT_EQ(first->GetTransform().LocalPosition(), Vector3::Zero());

    first->Recyle();
    second->Recyle();
    EXPECT_FALSE(first->IsAvailable());
    EXPECT_FALSE(first->GetGameObject().ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), &pool->GetTransform());

    EXPECT_EQ(Spawn(shelf), first);
    EXPECT_EQ(Spawn(shelf), second);
    EXPECT_EQ(first->spawns, 2);
    EXPECT_TRUE(first->IsAvailable());
    EXPECT_TRUE(first->GetGameObject().ActiveInHierarchy());
    Coin* third = Spawn();
    EXPECT_NE(third, first);
    EXPECT_NE(third, second);
    EXPECT_EQ(third->spawns, 1);
}

TEST_F(PoolObjectsFixture, AnInstanceIsQueuedOnceHoweverOftenItIsGivenBack) {
    Coin* coin = Spawn();
    coin->Recyle();
    coin->Recyle();
    // Three returns in a row must leave one queue entry. The first spawn below takes it, so the
    // second has to make a new coin.
    pool->DestroyObject(coin);
    EXPECT_EQ(Spawn(), coin);
    EXPECT_NE(Spawn(), coin) << "a second queue entry would hand one coin to two holders";

    // Given back directly, without Recyle, it is idle all the same.
    pool->DestroyObject(coin);
    EXPECT_FALSE(coin->IsAvailable());
    // The coin is already queued by the direct return, so this must not add it again.
    coin->Recyle();
    EXPECT_EQ(Spawn(), coin);
    EXPECT_NE(Spawn(), coin);
}

// A holder that kept its handle after giving the coin back, while the pool lent the coin on.
TEST_F(PoolObjectsFixture, AHandleToAnEndedLendingNeitherShowsNorGivesBackTheNextOne) {
    test_support::LogCapture log;
    Coin* coin = Spawn();
    PooledRef<Coin> holder(coin);
    // A copy of the handle stands for the same lending, and it is not told when the first one
    // gives the coin back. It has to find that out from the coin.
    PooledRef<Coin> keptTooLong = holder;
    EXPECT_EQ(holder.Get(), coin);
    holder.Recyle();
    EXPECT_FALSE(holder) << "a holder that gives back forgets";
    EXPECT_FALSE(coin->IsAvailable());
    EXPECT_FALSE(keptTooLong) << "idle in the pool";
    keptTooLong.Recyle();
    EXPECT_TRUE(log.Warnings().empty()) << "giving back an idle coin is harmless";

    keptTooLong = holder = PooledRef<Coin>(coin);  // an idle coin is nobody's lending
    EXPECT_FALSE(keptTooLong);
    // Made while the coin is idle, so it belongs to no lending, and it must not come to life when
    // the same coin is spawned next.
    PooledRef<Coin> stale(coin);
    ASSERT_EQ(Spawn(), coin);
    PooledRef<Coin> newHolder(coin);
    EXPECT_EQ(stale.Get(), nullptr) << "the coin is out on a newer lending";
    EXPECT_EQ(newHolder.Get(), coin);
    // Giving back through an outdated handle is refused while the coin is out with someone else,
    // and it is logged once. With an idle coin, as above, the same call stays silent.
    stale.Recyle();
    EXPECT_TRUE(coin->IsAvailable()) << "the newer holder keeps it";
    EXPECT_EQ(newHolder.Get(), coin);
    ASSERT_EQ(log.Warnings().size(), 1u);
    EXPECT_NE(log.Warnings()[0].find("earlier lending"), std::string::npos) << log.Warnings()[0];
}

// The queue goes by the template's name, so a coin made from one template is lent out for the
// other. The second spawn finds the queue empty and makes a new instance, without replacing the
// registered template.
TEST_F(PoolObjectsFixture, TemplatesOfOneNameShareAQueue) {
    Coin* lookalike = MakeTemplate("Coin");
    Coin* coin = Spawn();
    coin->Recyle();
    EXPECT_EQ(pool->SpawnObject(lookalike, nullptr), coin);
    Coin* fresh = static_cast<Coin*>(pool->SpawnObject(lookalike, nullptr));
    EXPECT_EQ(pool->GetPrefab("Coin"), coinTemplate) << "the first template stays registered";
    EXPECT_EQ(fresh->PoolName(), "Coin");
}

TEST_F(PoolObjectsFixture, RecyclingByHandCancelsThePendingAutoRecycle) {
    // Set on the template before the first spawn, so that the instances copied from it carry the
    // setting.
    SetReflectedField(*coinTemplate, "isAutoRecyle", true);
    SetReflectedField(*coinTemplate, "timeAutoRecyle", 1.0f);

    // Left alone as a control: its wait of 1 s from t = 0 does run out, which shows that the timer
    // works.
    Coin* untouched = Spawn();
    Coin* coin = Spawn();
    RunFor(0.5);
    coin->Recyle();
    ASSERT_EQ(Spawn(), coin);  // t = 0.5 s: a fresh wait until 1.5 s
    RunFor(0.6);               // t = 1.1 s: the first wait would have ended
    EXPECT_FALSE(untouched->IsAvailable());
    EXPECT_TRUE(coin->IsAvailable()) << "the wait of the earlier spawn must not recycle it";
    RunFor(0.5);  // t = 1.6 s
    EXPECT_FALSE(coin->IsAvailable());
    EXPECT_EQ(coin->spawns, 2);
}

TEST_F(PoolObjectsFixture, SpawnsKeepWorkingAfterThePoolSurvivedAMapLoad) {
    FixtureScenes source;
    source.scenes["Map 0"] = [](World& w) { w.CreateGameObject("Shelf"); };
    source.scenes["Map 1"] = [](World& w) { w.CreateGameObject("Desk"); };
    world.Scenes().SetSource(&source);
    world.Scenes().LoadSceneAsync("Map 0");
    world.Frame(FRAME);

    // Three instances in different states: one idle under the pool, one in use on the map's shelf,
    // and one destroyed while it was queued. Ref turns empty when its object is gone.
    Ref<Coin> idle = Spawn(&world.FindByPath("Shelf")->GetTransform());
    Ref<Coin> onShelf = Spawn(&world.FindByPath("Shelf")->GetTransform());
    Ref<Coin> destroyedWhileIdle = Spawn();
    destroyedWhileIdle->Recyle();  // queued ahead of `idle`
    idle->Recyle();
    world.Destroy(&destroyedWhileIdle->GetGameObject());
    world.Frame(FRAME);
    ASSERT_FALSE(destroyedWhileIdle);

    world.Scenes().LoadSceneAsync("Map 1");
    world.Frame(FRAME);
    ASSERT_NE(world.FindByPath("Desk"), nullptr);
    EXPECT_FALSE(onShelf) << "an instance in use belongs to its map";
    ASSERT_TRUE(idle) << "an idle instance lives under the pool";

    Transform* desk = &world.FindByPath("Desk")->GetTransform();
    // The destroyed coin was queued first, so the pool has to skip its dead entry to reach this
    // one.
    EXPECT_EQ(Spawn(desk), idle.Get());
    Coin* made = static_cast<Coin*>(pool->GetNewObject("Coin"));
    ASSERT_NE(made, nullptr);
    // The pool outlives the map, but what it makes now belongs to the map that is active.
    EXPECT_EQ(made->GetGameObject().SceneHandle(), world.ActiveSceneHandle());
    EXPECT_EQ(made->GetTransform().Position(), Vector3(7.0f, 0.0f, 0.0f))
        << "a new instance starts at its template's pose";
}

TEST_F(PoolObjectsFixture, AMapObjectOfferedAsTemplateIsRefusedWithOneLogLine) {
    std::vector<std::string> errors;
    // Collects the error lines in a local vector that the sink refers to. The earlier sink is put
    // back before the assertions, as a failed ASSERT leaves the test at once.
    Debug::Sink previous = Debug::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    Coin* placed = world.CreateGameObject("Decor")->AddComponent<Coin>();
    EXPECT_EQ(pool->SpawnObject(placed, nullptr), nullptr);
    EXPECT_EQ(pool->SpawnObject(placed, Vector3::Zero()), nullptr);
    EXPECT_EQ(pool->SpawnObject(nullptr, nullptr), nullptr);
    Debug::SetSink(previous);
    // Two refusals of the same object give one line, and the null template adds none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'Decor'"), std::string::npos) << errors[0];
    EXPECT_FALSE(pool->HasPrefabInPool("Decor"));
}

TEST_F(PoolObjectsFixture, EachSpawnFormPlacesTheInstanceAsItPromises) {
    coinTemplate->GetGameObject().AddComponent<Marker>();
    GameObject* holder = world.CreateGameObject("Holder");
    holder->GetTransform().SetPosition(Vector3(10.0f, 0.0f, 0.0f));
    holder->GetTransform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    // Differs from the holder's 90 degrees, so a rotation taken from the parent would be noticed.
    const Quaternion turned = Quaternion::Euler(Vector3(0.0f, 45.0f, 0.0f));

    RecylableObject* atPoint = pool->SpawnObject(coinTemplate, Vector3(1.0f, 2.0f, 3.0f), turned);
    EXPECT_EQ(atPoint->GetTransform().Parent(), nullptr);
    EXPECT_EQ(atPoint->GetTransform().Position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(Quaternion::Angle(atPoint->GetTransform().Rotation(), turned), 0.0f, 1e-3f);
    // Queues the turned coin so that the next spawn reuses it, rotation included.
    atPoint->Recyle();

    // Attached keeping its world pose: the 45 degree turn stays, only the position is zeroed.
    Marker* underHolder = pool->SpawnObject<Marker>(coinTemplate, &holder->GetTransform());
    ASSERT_NE(underHolder, nullptr);
    EXPECT_EQ(underHolder->GetComponent<Coin>(), atPoint);
    EXPECT_EQ(underHolder->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_EQ(underHolder->GetTransform().LocalPosition(), Vector3::Zero());
    EXPECT_NEAR(Quaternion::Angle(underHolder->GetTransform().Rotation(), turned), 0.0f, 1e-3f);

    // The point is in world space: the holder stands at x = 10 and is turned, so the local
    // position differs. Converting through the turned parent costs some precision, hence the
    // tolerance.
    Marker* placed =
        pool->SpawnObject<Marker>(coinTemplate, Vector3(4.0f, 0.0f, 0.0f), &holder->GetTransform());
    EXPECT_EQ(placed->GetTransform().Parent(), &holder->GetTransform());
    EXPECT_LT(Vector3::Distance(placed->GetTransform().Position(), Vector3(4.0f, 0.0f, 0.0f)),
              1e-4f);
}

// The coin is spawned without a parent, so it outlives the pool. With no pool to return to, Recyle
// can still switch it off, and calling it twice must log one error, not two.
TEST(RecylableObject, RecycleWithoutAPoolOnlyDeactivatesAndSaysWhy) {
    World world;
    std::vector<std::string> errors;
    Debug::Sink previous = Debug::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) {
            errors.emplace_back(line);
        }
    });
    GameObject* poolObject = world.CreateGameObject("PoolObjects");
    PoolObjects* pool = poolObject->AddComponent<PoolObjects>();
    Coin* coin = static_cast<Coin*>(
        pool->SpawnObject(world.CreateTemplateObject("Coin")->AddComponent<Coin>(), nullptr));
    world.Destroy(poolObject);
    // Lets the destruction of the pool take effect before the coin is given back.
    world.Frame(FRAME);
    coin->Recyle();
    coin->Recyle();
    Debug::SetSink(previous);
    EXPECT_FALSE(coin->GetGameObject().ActiveSelf());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("No PoolObjects"), std::string::npos) << errors[0];
}

}  // namespace
