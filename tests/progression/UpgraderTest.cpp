/*
 * Checks that upgraders apply the level in an UpgradeData record to a bot or machine, and that a
 * level bought later also lights an effect and borrows the camera for a while. Most tests wire
 * upgraders to records through reflected fields, run a frame so stored levels reach their targets,
 * then call SetLevel and read targets, effects and shots as simulated time passes. The effects and
 * points vectors grow together, so one index in both belongs to the same upgrader. The last test
 * needs no world and looks up type and field names in the registry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/GameComponents.h"
#include "bots/BotMover.h"
#include "goods/FixedPositionProductContainer.h"
#include "platform/camera/CameraBrain.h"
#include "platform/core/ComponentType.h"
#include "platform/core/TypeRegistry.h"
#include "player/PlayerFixture.h"
#include "progression/BotSpeedUpgrader.h"
#include "progression/MachineCapcityUpgrader.h"
#include "progression/MachineSpeedUpgrader.h"
#include "progression/TutorialFocus.h"
#include "stations/ManufacturingMachine.h"
#include "stations/ManufacturingMachineAnimationController.h"

namespace upgrader_test {
namespace {

using player_test::PlayerFixture;

// The player's mart with a main camera that blends in 1 s, plus upgraders added by each test.
// Every upgrader lights its own effect and shows its own camera point.
class UpgraderTest : public PlayerFixture {
public:
    static constexpr float BLEND = 1.0f;

    void SetUp() override {
        PlayerFixture::SetUp();
        Build(0);
        brain = world.CreateGameObject("Main Camera")->AddComponent<engine::CameraBrain>();
        // A known blend length lets the tests time a show: they expect it to be over BLEND +
        // SHOW_HOLD_TIME + 0.1 s after the purchase.
        brain->SetDefaultBlend({engine::CameraBlendStyle::EaseInOut, BLEND});
        SetReflectedField(*cameras, "mainCamera", engine::Ref<engine::CameraBrain>(brain));
        RunFrames(1);
    }

    // An upgrader of type T on a new object, bound to `record` and to the target `field`.
    template <class T, class Target>
    T* AddUpgrader(UpgradeData& record, const char* field, Target* target) {
        engine::GameObject* object =
            world.CreateGameObject("Upgrader " + std::to_string(effects.size()));
        // Kept inactive while it is wired, so the upgrader starts with its record, effect, camera
        // point and target already set.
        object->SetActive(false);
        effects.push_back(world.CreateGameObject("Effect", &object->GetTransform()));
        points.push_back(world.CreateGameObject("Camera Point", &object->GetTransform()));
        auto* upgrader = object->AddComponent<T>();
        SetReflectedField<UpgradeData*>(*upgrader, "upgradeData", &record);
        SetReflectedField(*upgrader, "effect", engine::Ref<engine::GameObject>(effects.back()));
        SetReflectedField(*upgrader, "upgradeCFT",
                          engine::Ref<engine::Transform>(&points.back()->GetTransform()));
        // The field name depends on the kind ("mover" or "machine"), and the Ref type is deduced
        // from the pointer passed in.
        SetReflectedField(*upgrader, field, engine::Ref<Target>(target));
        object->SetActive(true);
        return upgrader;
    }

    BotMover* AddBot() {
        engine::GameObject* object = world.CreateGameObject("Bot");
        object->AddComponent<engine::NavMeshAgent>();
        auto* bot = object->AddComponent<BotMover>();
        // Gives 3.0 plus 0.5 per level: 3.5 at level 1 and 4.0 at level 2.
        SetReflectedField(*bot, "baseMovementSpeed", 3.0f);
        SetReflectedField(*bot, "speedIncrease", 0.5f);
        return bot;
    }

    // A machine with one output pile, both kept from working: the tests read settings only.
    ManufacturingMachine* AddMachine() {
        engine::GameObject* object = world.CreateGameObject("Machine");
        engine::GameObject* tray = world.CreateGameObject("Output", &object->GetTransform());
        tray->SetActive(false);
        // Each call overwrites `output`, so a test that needs an earlier machine's pile has to
        // keep its own pointer.
        output = tray->AddComponent<FixedPositionProductContainer>();
        auto* machine = object->AddComponent<ManufacturingMachine>();
        machine->SetOutputContainer(output);
        // The level is the index in both lists: level 1 means 2.0 s and 6 goods, level 2 means 1.5
        // s and 9.
        machine->SetManuTimes({3.0f, 2.0f, 1.5f});
        machine->SetCapacities({4, 6, 9});
        machine->SetEnabled(false);
        return machine;
    }

    // Gives the record four levels, 0 to 3, and sets the stored one. The tests call it before
    // binding an upgrader, so the level counts as already owned and not as a purchase.
    static void Prepare(UpgradeData& record, const std::string& id, int storedLevel) {
        record.SetID(id);
        record.SetUpgradeLevelDatas(std::vector<UpgradeLevel>(4));
        record.SetLevel(storedLevel);
    }

    engine::CameraBrain* brain = nullptr;
    FixedPositionProductContainer* output = nullptr;
    std::vector<engine::GameObject*> effects;
    std::vector<engine::GameObject*> points;
};

// One row per upgrader kind. The function that `add` returns reads the target afresh on each call,
// so one reader serves before and after the purchase.
struct KindCase {
    const char* name;
    // Adds the upgrader on `record`, returns how its target reads the level.
    std::function<std::function<float()>(UpgraderTest&, UpgradeData&)> add;
    float atStoredLevel;  // level 1
    float atBoughtLevel;  // level 2
};

TEST_F(UpgraderTest, EachKindAppliesTheStoredLevelOnItsFirstFrameAndABoughtLevelAtOnce) {
    const KindCase cases[] = {
        {"bot speed",
         [](UpgraderTest& test, UpgradeData& record) -> std::function<float()> {
             BotMover* bot = test.AddBot();
             test.AddUpgrader<BotSpeedUpgrader>(record, "mover", bot);
             return [bot] { return bot->Agent()->Speed(); };
         },
         3.5f, 4.0f},
        {"machine speed",
         [](UpgraderTest& test, UpgradeData& record) -> std::function<float()> {
             ManufacturingMachine* machine = test.AddMachine();
             test.AddUpgrader<MachineSpeedUpgrader>(record, "machine", machine);
             return [machine] { return machine->TimeManufacture(); };
         },
         2.0f, 1.5f},
        {"machine capacity",
         [](UpgraderTest& test, UpgradeData& record) -> std::function<float()> {
             test.AddUpgrader<MachineCapcityUpgrader>(record, "machine", test.AddMachine());
             // Taken after AddMachine has run inside the call above, and captured as a pointer so
             // the reader stays on this machine's pile.
             FixedPositionProductContainer* pile = test.output;
             return [pile] { return static_cast<float>(pile->Capacity()); };
         },
         6.0f, 9.0f},
    };
    for (const KindCase& kind : cases) {
        SCOPED_TRACE(kind.name);
        UpgradeData record;
        Prepare(record, kind.name, 1);
        const std::function<float()> value = kind.add(*this, record);
        RunFrames(1);
        EXPECT_TRUE(record.IsUnlocked());
        // Applying a stored level is no purchase, so no effect may be left burning after the first
        // frame.
        EXPECT_FALSE(effects.back()->ActiveSelf());
        EXPECT_FLOAT_EQ(value(), kind.atStoredLevel);

        // A level change in an unrelated record must neither alter this target nor start a show.
        UpgradeData other;
        Prepare(other, "another", 0);
        other.SetLevel(3);
        EXPECT_FLOAT_EQ(value(), kind.atStoredLevel);
        EXPECT_FALSE(effects.back()->ActiveSelf());

        // No frame runs between the purchase and the checks, so both the new value and the effect
        // have to come from the SetLevel call itself.
        record.SetLevel(2);
        EXPECT_FLOAT_EQ(value(), kind.atBoughtLevel);
        EXPECT_TRUE(effects.back()->ActiveSelf());
        RunSeconds(BLEND + Upgrader::SHOW_HOLD_TIME + 0.1);
        EXPECT_FALSE(effects.back()->ActiveSelf());
    }
}

// Covers several upgraders on one record: each must update its own bot and light its own effect,
// while the camera moves to the show once and back once.
TEST_F(UpgraderTest, UpgradersSharingARecordEachApplyItAndOnePurchaseMakesOneBlendThere) {
    // Two, because with two shots an even number of switches would land on the old shot.
    UpgradeData staffSpeed;
    Prepare(staffSpeed, "staff_speed", 0);
    std::vector<BotMover*> bots;
    for (int i = 0; i < 2; ++i) {
        bots.push_back(AddBot());
        AddUpgrader<BotSpeedUpgrader>(staffSpeed, "mover", bots.back());
    }
    RunFrames(1);
    ASSERT_EQ(cameras->CurrentCameraIndex(), 1);
    // Remembered before the purchase to prove that the outgoing shot keeps following the player's
    // camera point while the other shot is aimed at the upgrade.
    engine::VirtualCamera* playerShot = shots[1];

    staffSpeed.SetLevel(1);
    for (int i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(bots[i]->Agent()->Speed(), 3.5f) << "bot " << i;
        EXPECT_TRUE(effects[i]->ActiveSelf()) << "effect " << i;
    }
    EXPECT_EQ(cameras->CurrentCameraIndex(), 0);
    EXPECT_EQ(playerShot->Follow(), &cameraPoint->GetTransform());
    // The shot index changes at once, but the brain is checked only after a frame, when it has
    // picked up the new shot and begun blending.
    RunFrames(1);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), shots[0]);

    // Lands 0.1 s after the show's end, early enough in the 1 s return blend for IsBlending to be
    // still true.
    RunSeconds(BLEND + Upgrader::SHOW_HOLD_TIME + 0.1);
    EXPECT_EQ(cameras->CurrentCameraIndex(), 1);
    EXPECT_EQ(shots[1]->Follow(), &cameraPoint->GetTransform());
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_EQ(brain->ActiveVirtualCamera(), shots[1]);
    for (engine::GameObject* effect : effects) {
        EXPECT_FALSE(effect->ActiveSelf());
    }
}

// Overlaps two shows 0.3 s apart. The later one owns the camera, so the end of the earlier one
// must not send it back to the player.
TEST_F(UpgraderTest, ASecondPurchaseDuringAShowTakesTheCameraThatThenReturnsOnce) {
    UpgradeData machineSpeed;
    Prepare(machineSpeed, "machine_speed", 0);
    UpgradeData staffSpeed;
    Prepare(staffSpeed, "staff_speed", 0);
    AddUpgrader<MachineSpeedUpgrader>(machineSpeed, "machine", AddMachine());
    AddUpgrader<BotSpeedUpgrader>(staffSpeed, "mover", AddBot());
    RunFrames(1);
    int refocused = 0;
    // Counts activations of a shot that follows the player's camera point, which tells a return to
    // the player from a move to an upgrade.
    brain->onCameraActivated.AddListener(
        this, [&](engine::VirtualCamera* incoming, engine::VirtualCamera*) {
            refocused += incoming->Follow() == &cameraPoint->GetTransform() ? 1 : 0;
        });

    machineSpeed.SetLevel(1);
    RunSeconds(0.3);
    // The first purchase moved the camera from shot 1 to shot 0, so the second takes shot 1 and
    // aims it at its own point, index 1.
    staffSpeed.SetLevel(1);
    EXPECT_EQ(cameras->CurrentCameraIndex(), 1);
    EXPECT_EQ(shots[1]->Follow(), &points[1]->GetTransform());

    // The first show's time is over: its effect goes out, the camera stays on the second.
    RunSeconds(BLEND + Upgrader::SHOW_HOLD_TIME - 0.2);
    EXPECT_FALSE(effects[0]->ActiveSelf());
    EXPECT_TRUE(effects[1]->ActiveSelf());
    EXPECT_EQ(shots[1]->Follow(), &points[1]->GetTransform());
    EXPECT_EQ(refocused, 0);

    // Takes the second show to 0.1 s past its end, when the camera has to be on its way back on
    // shot 0.
    RunSeconds(0.3);
    EXPECT_EQ(shots[0]->Follow(), &cameraPoint->GetTransform());
    EXPECT_EQ(cameras->CurrentCameraIndex(), 0);
    // Runs past the return blend with a second to spare, so that a late extra switch would show up
    // in the count.
    RunSeconds(BLEND + 1.0);
    EXPECT_EQ(refocused, 1);
    // The listener captures the local counter by reference, so it has to go before the test
    // returns.
    brain->onCameraActivated.RemoveListener(this);
}

// Content refers to components and fields by text, so renaming one of these would compile and
// still break the content. This pins the names.
TEST(UpgraderContent, EveryKindCanBeNamedInContentWithItsTargetField) {
    const std::pair<const char*, const char*> kinds[] = {
        {"PlayerSpeedUpgrader", "mover"},           {"BotSpeedUpgrader", "mover"},
        {"CollectorCapacityUpgrader", "collector"}, {"MachineSpeedUpgrader", "machine"},
        {"MachineCapcityUpgrader", "machine"},
    };
    for (const auto& [name, target] : kinds) {
        SCOPED_TRACE(name);
        const engine::ComponentType* type = AllTypes().FindComponent(name);
        // Fatal because the field lookups below dereference the type.
        ASSERT_NE(type, nullptr);
        for (const char* field : {"upgradeData", "effect", "upgradeCFT", target}) {
            EXPECT_NE(type->FindField(field), nullptr) << field;
        }
    }
}

}  // namespace
}  // namespace upgrader_test
