/*
 * Steps a manufacturing machine one frame at a time between piles built in code, and checks on
 * which frame a cycle starts, delivers and ends. A test makes its piles first; LoadAndFill then
 * runs one frame so that they load, and puts goods on them. MakeMachine comes after that in the
 * cycle tests, so the machine's first look at the piles falls on the first Step. The upgrade table
 * tests run no frame and read back what the setters did. A counting animation controller stands in
 * for the real one, and the world in the fixture is shared by piles, machine and goods.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataIdentifier.h"
#include "foundation/ReflectedField.h"
#include "goods/FixedPositionProductContainer.h"
#include "goods/GoodsFixture.h"
#include "platform/core/UniqueId.h"
#include "progression/TutorialFocus.h"
#include "stations/ManufacturingMachine.h"
#include "stations/ManufacturingMachineAnimationController.h"

using namespace engine;
using namespace goods_test;

namespace {

// Counts the machine's animation calls: triggers set in one frame would read as one.
class CountingAnimation : public ManufacturingMachineAnimationController {
public:
    // Neither override calls the base class, so a call only moves its counter and two calls in one
    // frame count as two.
    void StartManufacturing() override { ++starts; }
    void StopManufacturing() override { ++stops; }

    int starts = 0;
    int stops = 0;
};

// Piles and a machine built in code, so every frame of a cycle can be counted. The piles load
// on the first frame; goods put on them afterwards are what the machine finds.
class MachineCycle : public testing::Test {
protected:
    // Has to stay the first member: the product data below is built from it, and members are
    // destroyed in reverse order, so the data goes before its world.
    GoodsWorld goods;
    std::unique_ptr<ProductData> orange = goods.MakeData(5, goods.MakeTemplate("Orange"));
    std::unique_ptr<ProductData> milk = goods.MakeData(4, goods.MakeTemplate("Milk"));
    std::unique_ptr<ProductData> juice = goods.MakeData(2, goods.MakeTemplate("Juice"));
    // Counts only the frames run by Step. The loading frame in LoadAndFill is left out, so frame 1
    // is the first one the machine sees.
    int frame = 0;

    // The slots and the product have to be set before the next world frame, because the pile reads
    // its slot count when it loads. Each pile gets a freshly generated UniqueID, so several piles
    // in one test do not share an identity.
    FixedPositionProductContainer* MakePile(const std::string& name, ProductData* kind, int slots,
                                            Vector3 position) {
        GameObject* object = goods.world.CreateGameObject(name);
        object->GetTransform().SetPosition(position);
        auto* identity = object->AddComponent<DataIdentifier>();
        SetReflectedField(*identity, "UniqueID", UniqueId::Generate());
        auto* pile = object->AddComponent<FixedPositionProductContainer>();
        std::vector<Ref<Transform>> slotList;
        for (int index = 0; index < slots; ++index) {
            GameObject* slot = goods.world.CreateGameObject("Slot", &object->GetTransform());
            // Slots lie in a row 0.4 apart along the pile's x axis, so slot 2 is at x = 0.8.
            slot->GetTransform().SetLocalPosition(Vector3(0.4f * index, 0.1f, 0));
            slotList.emplace_back(&slot->GetTransform());
        }
        SetReflectedField(*pile, "productSlots", slotList);
        pile->SetProductData(kind);
        return pile;
    }

    // Loads the piles, then fills them.
    void LoadAndFill(const std::vector<std::pair<ProductContainer*, int>>& fill) {
        // This frame runs even for an empty list, so a test with nothing to put down still calls
        // LoadAndFill({}) to get its output pile loaded.
        goods.world.Frame(FRAME);
        for (const auto& [pile, count] : fill) {
            for (int index = 0; index < count; ++index) {
                pile->GenerateObject();
            }
        }
    }

    // A machine that starts checking on the next frame.
    ManufacturingMachine* MakeMachine(std::vector<ProductContainer*> inputs,
                                      ProductContainer* output, float time) {
        // The landing point ends up at (0, 1.5, 3) in the world and the exit at (0, 0.6, 2.3), as
        // the machine is not rotated.
        GameObject* object = goods.world.CreateGameObject("Machine");
        object->GetTransform().SetPosition(Vector3(0, 0, 3));
        GameObject* landing = goods.world.CreateGameObject("Input", &object->GetTransform());
        landing->GetTransform().SetLocalPosition(Vector3(0, 1.5f, 0));
        GameObject* exit = goods.world.CreateGameObject("Output", &object->GetTransform());
        exit->GetTransform().SetLocalPosition(Vector3(0, 0.6f, -0.7f));
        auto* machine = object->AddComponent<ManufacturingMachine>();
        machine->SetInputPosition(&landing->GetTransform());
        machine->SetOutputPosition(&exit->GetTransform());
        machine->SetInputContainers(std::move(inputs));
        machine->SetOutputContainer(output);
        machine->SetTimeManufacture(time);
        // The fixture keeps a single pointer, so a second MakeMachine in the same test would leave
        // the first machine's counters out of reach.
        animation = object->AddComponent<CountingAnimation>();
        machine->SetAnimationController(animation);
        return machine;
    }

    // The number goes up after the world frame, so a test that reads it after Step() gets the
    // number of the frame that has just run.
    void Step(int frames = 1) {
        for (int count = 0; count < frames; ++count) {
            goods.world.Frame(FRAME);
            ++frame;
        }
    }

    CountingAnimation* animation = nullptr;
};

// An empty inputGoods list means a machine without input piles, a source; a 0 in the list means a
// pile that is there but empty.
struct IdleCase {
    // Becomes the last part of the test's name, so it has to be unique in the suite and hold only
    // letters, digits and underscores.
    std::string name;
    std::vector<int> inputGoods;  // goods on each input pile
    int outputGoods;              // goods already on the 2-slot output pile
};

class MachineStaysIdle : public MachineCycle, public testing::WithParamInterface<IdleCase> {};

TEST_P(MachineStaysIdle, TakesNothingFromAnyPile) {
    const IdleCase& idle = GetParam();
    // Inputs and fill are built side by side, so the entry at an index describes the same pile in
    // both, and the counts can be compared by index at the end.
    std::vector<ProductContainer*> inputs;
    std::vector<std::pair<ProductContainer*, int>> fill;
    for (std::size_t index = 0; index < idle.inputGoods.size(); ++index) {
        inputs.push_back(MakePile("In" + std::to_string(index), orange.get(), 4,
                                  Vector3(-3.0f + 2.0f * index, 0, 0)));
        fill.emplace_back(inputs.back(), idle.inputGoods[index]);
    }
    auto* output = MakePile("Out", juice.get(), 2, Vector3(4, 0, 0));
    fill.emplace_back(output, idle.outputGoods);
    LoadAndFill(fill);
    ManufacturingMachine* machine = MakeMachine(inputs, output, 0.1f);

    // 30 frames are 0.5 s, five times the cycle of 0.1 s, so a cycle started by mistake would have
    // delivered by now.
    Step(30);
    EXPECT_FALSE(machine->IsManufacturing());
    EXPECT_FALSE(machine->canManufacture());
    for (std::size_t index = 0; index < inputs.size(); ++index) {
        // In the case {1, 0} the lone orange must still be on its pile: the machine may not take
        // from one input before it knows that the others can supply too.
        EXPECT_EQ(inputs[index]->ProductCount(), idle.inputGoods[index]) << "input " << index;
    }
    EXPECT_EQ(output->ProductCount(), idle.outputGoods);
    EXPECT_EQ(animation->starts, 0);
}

// Every case blocks the machine in its own way: a missing material, two goods on the two output
// slots, and the same full output with no inputs at all.
INSTANTIATE_TEST_SUITE_P(Machine, MachineStaysIdle,
                         testing::Values(IdleCase{"OneOfTwoInputsEmpty", {1, 0}, 0},
                                         IdleCase{"OutputFull", {2}, 2},
                                         IdleCase{"SourceWithOutputFull", {}, 2}),
                         [](const testing::TestParamInfo<IdleCase>& info) {
                             return info.param.name;
                         });

TEST_F(MachineCycle, FullOutputStartsACycleTheFrameAfterItHasRoom) {
    auto* input = MakePile("In", orange.get(), 4, Vector3(-2, 0, 0));
    auto* output = MakePile("Out", juice.get(), 1, Vector3(2, 0, 0));
    LoadAndFill({{input, 1}, {output, 1}});
    ManufacturingMachine* machine = MakeMachine({input}, output, 0.5f);
    // The only output slot is taken, so ten frames pass with an orange waiting and no cycle.
    Step(10);
    ASSERT_FALSE(machine->IsManufacturing());

    output->PopLastObject()->Recyle();
    EXPECT_FALSE(machine->IsManufacturing()) << "the machine only looks in its own frame";
    // One frame is enough: the machine sees the free slot, starts, and takes the orange off the
    // input pile in that same frame.
    Step();
    EXPECT_TRUE(machine->IsManufacturing());
    EXPECT_EQ(input->ProductCount(), 0);
}

// A source with a cycle of 0.51 s counts down 31 frames (30 frames are 0.5 s) and restarts
// one frame after it delivered: a product every 32 frames, until the pile is full.
TEST_F(MachineCycle, SourceDeliversOneProductPerCyclePlusOneFrameUntilThePileIsFull) {
    // Traced by frame: the cycle starts in frame 1, counts down in frames 2 to 32 and delivers in
    // 32. The next one starts in frame 33 and delivers in 64, the third in 96.
    auto* output = MakePile("Out", orange.get(), 3, Vector3(2, 0, 0));
    LoadAndFill({});
    ManufacturingMachine* machine = MakeMachine({}, output, 0.51f);

    std::vector<int> deliveries;
    // A fourth product would come in frame 128, so 200 frames also show that the full pile holds
    // the source back.
    for (int count = 0; count < 200; ++count) {
        const int before = output->ProductCount();
        Step();
        if (output->ProductCount() > before) {
            deliveries.push_back(frame);
        }
    }
    EXPECT_EQ(deliveries, (std::vector<int>{32, 64, 96}));
    EXPECT_FALSE(machine->IsManufacturing());
    // The stop call comes at the end of each cycle, also for a source, while the start call
    // depends on a material landing.
    EXPECT_EQ(animation->stops, 3);
    EXPECT_EQ(animation->starts, 0) << "no material, nothing lands";
    EXPECT_EQ(output->At(0)->CurrentData(), orange.get());
}

TEST_F(MachineCycle, ZeroTimeCycleEndsTheFrameAfterItStarts) {
    auto* output = MakePile("Out", orange.get(), 3, Vector3(2, 0, 0));
    LoadAndFill({});
    ManufacturingMachine* machine = MakeMachine({}, output, 0.0f);

    // The frame that starts a cycle does not count down or deliver, even when no time is left:
    // start in frame 1, product in frame 2, next start in frame 3.
    Step();
    EXPECT_TRUE(machine->IsManufacturing());
    EXPECT_EQ(output->ProductCount(), 0);
    Step();
    EXPECT_FALSE(machine->IsManufacturing());
    EXPECT_EQ(output->ProductCount(), 1);
    Step();
    EXPECT_TRUE(machine->IsManufacturing()) << "the next cycle starts a frame later";
}

TEST_F(MachineCycle, SpeedUpgradeDuringACycleAppliesFromTheNextCycle) {
    auto* output = MakePile("Out", orange.get(), 3, Vector3(2, 0, 0));
    LoadAndFill({});
    ManufacturingMachine* machine = MakeMachine({}, output, 5.0f);
    // Level 0 replaces the 5 s given to MakeMachine with 0.51 s before any frame runs, so no cycle
    // of 5 s ever starts.
    machine->SetManuTimes({0.51f, 0.26f});
    machine->SetManuSpeedLevel(0);
    Step(10);
    // Frame 1 starts the cycle and frames 2 to 10 count down nine times, which leaves 0.51 - 9/60
    // = 0.36 s.
    const float remaining = machine->TimeManufactureRemaining();

    machine->SetManuSpeedLevel(1);
    EXPECT_FLOAT_EQ(machine->TimeManufactureRemaining(), remaining);
    EXPECT_FLOAT_EQ(machine->TimeManufacture(), 0.26f);
    // 21 frames take off 0.35 s and leave 0.01 s, so the product is one frame away; it comes in
    // frame 32, as it would without the upgrade.
    Step(21);
    EXPECT_EQ(output->ProductCount(), 0) << "the running cycle keeps its 0.51 s";
    Step();
    EXPECT_EQ(output->ProductCount(), 1);
    // The restart frame is the first to copy the new time into the countdown, and it takes nothing
    // off yet, so the full 0.26 s is still there.
    Step();
    EXPECT_FLOAT_EQ(machine->TimeManufactureRemaining(), 0.26f);
    // 15 frames are 0.25 s, just short of 0.26 s; the 16th brings it to about 0.267 s and
    // delivers.
    Step(15);
    EXPECT_EQ(output->ProductCount(), 1);
    Step();
    EXPECT_EQ(output->ProductCount(), 2) << "0.26 s is 16 frames";
}

// The time and capacity expected after both upgrades are set to the same level.
struct LevelCase {
    int level;
    float time;
    int capacity;
};

class MachineUpgradeLevel : public MachineCycle, public testing::WithParamInterface<LevelCase> {};

TEST_P(MachineUpgradeLevel, ReadsItsTablesWithTheLevelLimitedToTheLastEntry) {
    auto* first = MakePile("In0", orange.get(), 6, Vector3(-2, 0, 0));
    auto* second = MakePile("In1", milk.get(), 6, Vector3(0, 0, 0));
    auto* output = MakePile("Out", juice.get(), 6, Vector3(2, 0, 0));
    // 9 s and the piles' 6 slots appear in neither table, so a value left unchanged would fail the
    // checks.
    ManufacturingMachine* machine = MakeMachine({first, second}, output, 9.0f);
    machine->SetManuTimes({2.0f, 1.5f, 1.0f});
    // This table is one entry shorter than the times, so each is limited by its own length: level
    // 2 reads the third time, 1.0 s, but stays at the second capacity, 4.
    machine->SetCapacities({3, 4});

    machine->SetManuSpeedLevel(GetParam().level);
    machine->SetCapacityLevel(GetParam().level);
    EXPECT_FLOAT_EQ(machine->TimeManufacture(), GetParam().time);
    // The capacity upgrade reaches the input piles as well as the output.
    for (FixedPositionProductContainer* pile : {first, second, output}) {
        EXPECT_EQ(pile->Capacity(), GetParam().capacity) << pile->GetGameObject().Name();
    }
}

INSTANTIATE_TEST_SUITE_P(Machine, MachineUpgradeLevel,
                         testing::Values(LevelCase{0, 2.0f, 3}, LevelCase{1, 1.5f, 4},
                                         LevelCase{2, 1.0f, 4}, LevelCase{7, 1.0f, 4}));

TEST_F(MachineCycle, UpgradesWithoutTablesChangeNothing) {
    auto* output = MakePile("Out", juice.get(), 6, Vector3(2, 0, 0));
    ManufacturingMachine* machine = MakeMachine({}, output, 1.25f);
    machine->SetManuSpeedLevel(2);
    machine->SetCapacityLevel(2);
    EXPECT_FLOAT_EQ(machine->TimeManufacture(), 1.25f);
    EXPECT_EQ(output->Capacity(), 0) << "never set, so the pile takes its slot count on load";
}

// Two inputs, a cycle of 1 s:
//   frame 1      one material from each pile, both jump (0.3 s) to the landing point
//   ~0.3 s       both land: StartManufacturing once per material
//   ~1.0 s       the juice is made, StopManufacturing, the materials shrink for 0.5 s
//   ~1.5 s       both materials are back in the pool
TEST_F(MachineCycle, TwoInputsLandTwiceAndBothMaterialsVanishAtTheEnd) {
    auto* first = MakePile("In0", orange.get(), 4, Vector3(-2, 0, 0));
    auto* second = MakePile("In1", milk.get(), 4, Vector3(0, 0, 0));
    auto* output = MakePile("Out", juice.get(), 4, Vector3(2, 0, 0));
    // The milk runs out with the first cycle, while one orange stays behind. That keeps a second
    // cycle from starting and disturbing the counts below.
    LoadAndFill({{first, 2}, {second, 1}});
    ManufacturingMachine* machine = MakeMachine({first, second}, output, 1.0f);
    GameObject* cook = goods.world.CreateGameObject("Cook");
    GameObject* particles = goods.world.CreateGameObject("Particles");
    // Both objects start switched off, so finding them active after the first frame shows that the
    // machine switched them on.
    cook->SetActive(false);
    particles->SetActive(false);
    machine->SetObjectCook(cook);
    machine->SetMachineParticles(particles);

    Step();
    ASSERT_TRUE(machine->IsManufacturing());
    EXPECT_TRUE(cook->ActiveSelf());
    EXPECT_TRUE(particles->ActiveSelf());
    EXPECT_EQ(first->ProductCount(), 1);
    EXPECT_EQ(second->ProductCount(), 0);
    ASSERT_EQ(machine->ManufacturingMaterial().size(), 2u);
    // Plain pointers are kept because the machine empties its own list when the cycle ends, and
    // the goods are still checked after that.
    std::vector<Product*> materials;
    for (const Ref<Product>& material : machine->ManufacturingMaterial()) {
        materials.push_back(material.Get());
    }
    // The materials stand in the order of the input piles.
    EXPECT_EQ(materials[0]->CurrentData(), orange.get());
    EXPECT_EQ(materials[1]->CurrentData(), milk.get());
    EXPECT_EQ(animation->starts, 0) << "still in the air";

    // Now at frame 21, about 0.33 s after the start: past the jump of 0.3 s and well before the
    // end of the cycle.
    Step(20);
    EXPECT_EQ(animation->starts, 2);
    const Vector3 landing = machine->GetTransform().Find("Input")->Position();
    for (Product* material : materials) {
        EXPECT_NEAR(Vector3::Distance(material->GetTransform().Position(), landing), 0.0f, 1e-3f);
    }

    // Frame 62. A countdown of 60 frames from frame 1 ends at about frame 61, so one frame is left
    // for rounding in the sum of the steps.
    Step(41);
    ASSERT_FALSE(machine->IsManufacturing());
    EXPECT_EQ(output->ProductCount(), 1);
    EXPECT_EQ(animation->stops, 1);
    EXPECT_FALSE(cook->ActiveSelf());
    EXPECT_FALSE(particles->ActiveSelf());
    EXPECT_TRUE(machine->ManufacturingMaterial().empty());

    // 32 frames are about 0.53 s, just over the 0.5 s the materials take to shrink.
    Step(32);
    for (Product* material : materials) {
        EXPECT_FALSE(material->GetGameObject().ActiveSelf()) << "back in the pool";
    }
    EXPECT_EQ(animation->starts, 2);
    EXPECT_FALSE(machine->IsManufacturing()) << "the second input is empty";
}

TEST_F(MachineCycle, MaterialLandingAfterAShortCycleLeavesThePressStopped) {
    auto* input = MakePile("In", orange.get(), 4, Vector3(-2, 0, 0));
    auto* output = MakePile("Out", juice.get(), 4, Vector3(2, 0, 0));
    LoadAndFill({{input, 1}});
    ManufacturingMachine* machine = MakeMachine({input}, output, 0.1f);

    // The cycle is over after about 0.1 s, but the jump takes 0.3 s, so the orange lands on a
    // machine at rest. Starting the animation then would leave it running, as no later cycle would
    // stop it.
    Step(60);
    EXPECT_EQ(output->ProductCount(), 1);
    EXPECT_EQ(animation->stops, 1);
    EXPECT_EQ(animation->starts, 0) << "the orange landed 0.2 s after the cycle ended";
    EXPECT_FALSE(machine->IsManufacturing());
}

}  // namespace
