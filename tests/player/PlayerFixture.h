#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../foundation/ReflectedField.h"
#include "bots/AnimationEventTrigger.h"
#include "bots/CharacterAnimationController.h"
#include "data/UpgradeData.h"
#include "platform/anim/Animator.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/World.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/NavMeshObstacle.h"
#include "platform/nav/NavMeshSurface.h"
#include "platform/nav/NavMeshWorld.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/prefs/PreferenceStore.h"
#include "player/CameraController.h"
#include "player/ControlPositionJoyStick.h"
#include "player/Player.h"
#include "player/PlayerMover.h"
#include "player/ThiefCatcher.h"
#include "progression/PlayerSpeedUpgrader.h"

namespace player_test {

constexpr double FRAME = 1.0 / 60.0;

// Stands in for the joystick's touch area: raises the movement event every frame.
class StickDriver : public engine::Behaviour {
public:
    // Read anew on every update, so a value set by a test steers until the test sets it back to
    // (0, 0).
    engine::Vector2 value{0.0f, 0.0f};
    void Update() override { ControlPositionJoyStick::OnChangeMoveInput.Invoke(value); }
};

// A mart floor of 30 x 30 units with the player at its centre, a two-shot camera rig and the
// player-speed upgrade bought `speedLevel` times. The save is declared first so it outlives
// the world's objects.
class PlayerFixture : public ::testing::Test {
protected:
    // A derived fixture that overrides SetUp must call this one first, before anything reads or
    // writes preferences.
    void SetUp() override { engine::PlayerPrefs::Use(store.get()); }

    // Call it once per test, after SetUp. The steps depend on each other: the upgrade level and
    // the camera rig must be ready before the player starts, because the player takes a shot at
    // its start.
    void Build(int speedLevel = 0) {
        speedUpgrade.SetID("player_speed");
        // Ten default levels leave room for the starting level and for tests that raise it later.
        speedUpgrade.SetUpgradeLevelDatas(std::vector<UpgradeLevel>(10));
        speedUpgrade.SetLevel(speedLevel);

        engine::GameObject* floor = world.CreateGameObject("Floor");
        floor->AddComponent<engine::NavMeshSurface>()->SetSize({30.0f, 0.1f, 30.0f});
        BuildCameraRig(2);

        engine::GameObject* object = world.CreateGameObject("Player");
        // Held inactive while components are added and fields set; otherwise they could wake with
        // empty references.
        object->SetActive(false);
        object->AddComponent<engine::Rigidbody>();
        object->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        object->AddComponent<engine::NavMeshAgent>();
        mover = object->AddComponent<PlayerMover>();
        animator = object->AddComponent<engine::Animator>();
        animation = object->AddComponent<CharacterAnimationController>();
        eventTrigger = object->AddComponent<AnimationEventTrigger>();
        player = object->AddComponent<Player>();
        body = world.CreateGameObject("Body", &object->GetTransform());
        cameraPoint = world.CreateGameObject("CameraPoint", &object->GetTransform());
        engine::GameObject* catcherObject =
            world.CreateGameObject("Catcher", &object->GetTransform());
        // The catch sphere sits one unit ahead of the player with a radius of 0.5, so it just
        // touches the player's own sphere of 0.5.
        catcherObject->GetTransform().SetLocalPosition({0.0f, 0.0f, 1.0f});
        auto* catchTrigger = catcherObject->AddComponent<engine::SphereCollider>();
        catchTrigger->SetIsTrigger(true);
        catchTrigger->SetRadius(0.5f);
        catcher = catcherObject->AddComponent<ThiefCatcher>();
        net = world.CreateGameObject("Net", &object->GetTransform());
        SetReflectedField(*catcher, "net", engine::Ref<engine::GameObject>(net));
        auto* upgrader = object->AddComponent<PlayerSpeedUpgrader>();
        SetReflectedField<UpgradeData*>(*upgrader, "upgradeData", &speedUpgrade);
        // The upgrader and the mover refer to each other, so both must exist before either field
        // is set.
        SetReflectedField(*upgrader, "mover", engine::Ref<PlayerMover>(mover));

        SetReflectedField(*mover, "mainBody",
                          engine::Ref<engine::Transform>(&body->GetTransform()));
        SetReflectedField(*mover, "rotationSpeed", 10.0f);
        SetReflectedField(*mover, "upgradePlayerData", engine::Ref<PlayerSpeedUpgrader>(upgrader));
        SetReflectedField(*player, "mover", engine::Ref<PlayerMover>(mover));
        SetReflectedField(*player, "animationController",
                          engine::Ref<CharacterAnimationController>(animation));
        SetReflectedField(*player, "eventTrigger",
                          engine::Ref<AnimationEventTrigger>(eventTrigger));
        SetReflectedField(*player, "cameraFollowPosition",
                          engine::Ref<engine::Transform>(&cameraPoint->GetTransform()));
        SetReflectedField(*player, "thiefCatcher", engine::Ref<ThiefCatcher>(catcher));

        // The stick has an object of its own, so a test can switch the joystick off without
        // touching the player.
        stick = world.CreateGameObject("Stick")->AddComponent<StickDriver>();
        object->SetActive(true);
        engine::PhysicsWorld::Of(world);
        // Baked after the floor has been added and before the first frame, so the player's agent
        // has a mesh to stand on.
        engine::NavMeshWorld::Of(world).Bake();
        // One frame lets the components start. When Build returns, the player has already moved
        // the rig on to shot 1, and the tests count from there.
        world.Frame(FRAME);
    }

    // Makes `shotCount` shots under a new rig and points `cameras` and `shots` at them. Index i in
    // `shots` matches index i in the controller's list, which lets tests compare by
    // CurrentCameraIndex.
    void BuildCameraRig(int shotCount) {
        engine::GameObject* rig = world.CreateGameObject("Camera Rig");
        rig->SetActive(false);
        std::vector<engine::Ref<engine::VirtualCamera>> list;
        shots.clear();
        for (int i = 0; i < shotCount; ++i) {
            engine::GameObject* shot =
                world.CreateGameObject("Shot " + std::to_string(i), &rig->GetTransform());
            shots.push_back(shot->AddComponent<engine::VirtualCamera>());
            list.emplace_back(shots.back());
        }
        cameras = rig->AddComponent<CameraController>();
        // Set while the rig is inactive, so the controller finds the full list when it wakes.
        SetReflectedField(*cameras, "cameras", list);
        rig->SetActive(true);
    }

    void RunFrames(int count) {
        for (int i = 0; i < count; ++i) {
            world.Frame(FRAME);
        }
    }
    // Rounds to the nearest whole frame. Adding 0.5 keeps a quotient such as 5.9999 from being cut
    // to 5: 0.1 seconds is 6 frames, 0.25 seconds is 15.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds / FRAME + 0.5)); }

    // Valid only after Build, as `player` is null until then.
    engine::Vector3 PlayerPosition() const { return player->GetTransform().Position(); }

    std::unique_ptr<engine::PreferenceStore> store = engine::PreferenceStore::InMemory();
    // The upgrader holds a plain pointer to this object, so it too is declared before the world:
    // members are destroyed in reverse order, and the world goes first.
    UpgradeData speedUpgrade;
    engine::World world;
    // The pointers from here on are borrowed: the world owns the objects, and the pointers stay
    // null, or the list empty, until Build or BuildCameraRig fills them.
    Player* player = nullptr;
    PlayerMover* mover = nullptr;
    engine::Animator* animator = nullptr;
    CharacterAnimationController* animation = nullptr;
    AnimationEventTrigger* eventTrigger = nullptr;
    ThiefCatcher* catcher = nullptr;
    CameraController* cameras = nullptr;
    std::vector<engine::VirtualCamera*> shots;
    engine::GameObject* body = nullptr;
    engine::GameObject* cameraPoint = nullptr;
    engine::GameObject* net = nullptr;
    StickDriver* stick = nullptr;
};

}  // namespace player_test
