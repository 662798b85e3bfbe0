#include "bots/StaffFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <vector>

#include "bots/BotMover.h"
#include "bots/RecyleBinWorkPlace.h"
#include "bots/WorkerBot.h"
#include "data/DataManager.h"
#include "data/UpgradeData.h"
#include "flow/MartManager.h"
#include "foundation/ReflectedField.h"
#include "goods/ProductContainer.h"
#include "goods/StackCollector.h"
#include "platform/nav/NavMeshAgent.h"
#include "progression/Upgrader.h"
#include "stations/StoreShelf.h"

using namespace engine;
using staff_test::StaffMart;

namespace {

constexpr const char* WORKER = "prefabs/characters/Worker";
constexpr const char* BIN = "prefabs/stations/RecyleBin";
constexpr const char* BREAD_OVEN_OUTPUT = "Machines/Bread Oven/Output";
const Vector3 NEAR_OVEN(-5, 0, 9);

class WorkerAtWork : public StaffMart {
protected:
    ProductContainer& OvenOutput() {
        return *mart.Object(BREAD_OVEN_OUTPUT).GetComponent<ProductContainer>();
    }
    int Carried(const WorkerBot& worker) const { return worker.Collector()->Count(); }
};

TEST_F(WorkerAtWork, CarriesAMachinesGoodsToTheShelfThatSellsThem) {
    mart.Reveal({"Shelves/Bread Shelf Area"});
    ProductContainer& shelf = *mart.Object("Shelves/Bread Shelf Area/Bread Shelf")
                                   .GetComponent<StoreShelf>()
                                   ->Container();
    OvenOutput().GenerateObjects(4);
    WorkerBot* worker = Place<WorkerBot>(WORKER, NEAR_OVEN);
    ASSERT_NE(worker, nullptr);

    ASSERT_TRUE(StepUntil([&] { return shelf.ProductCount() >= 4; }, 60))
        << "shelf holds " << shelf.ProductCount() << ", worker is " << worker->StateName();
    EXPECT_TRUE(StepUntil([&] { return worker->StateName() == "CollectingState"; }, 20))
        << "an empty stack goes back to collecting";
}

// With nothing in the mart that takes bread, the worker carries it about until the shelving
// limit and then looks for a bin. The map's bin is taken away first: the worker waits, holding
// its goods, and the bin placed later takes them all.
TEST_F(WorkerAtWork, ThrowsWhatNoShelfTakesIntoABinAndWaitsWhileThereIsNone) {
    mart.The<MartManager>().SetRecyleBinWorkPlaces({});
    OvenOutput().GenerateObjects(3);
    WorkerBot* worker = Place<WorkerBot>(WORKER, NEAR_OVEN);
    ASSERT_NE(worker, nullptr);
    ASSERT_TRUE(StepUntil([&] { return worker->StateName() == "ShelvingState"; }, 20));
    const int carried = Carried(*worker);
    ASSERT_GE(carried, 3);

    ASSERT_TRUE(StepUntil([&] { return worker->StateName() == "RecylingState"; }, 16));
    StepFor(5);
    EXPECT_EQ(worker->StateName(), "RecylingState");
    EXPECT_EQ(worker->TargetRecyleBin(), nullptr);
    EXPECT_EQ(Carried(*worker), carried);

    auto* bin = Place<RecyleBinWorkPlace>(BIN, Vector3(0, 0, 5));
    ASSERT_NE(bin, nullptr);
    mart.The<MartManager>().SetRecyleBinWorkPlaces({bin});
    ASSERT_TRUE(StepUntil([&] { return Carried(*worker) == 0; }, 10));
    EXPECT_EQ(worker->StateName(), "CollectingState");
}

// Stands in for the staff speed upgrader a map gives its workers: applies the level to the
// worker's mover.
class WorkerSpeedUpgrader : public Upgrader {
public:
    BotMover* mover = nullptr;
    void SetUpgradeLevel(int level) override { mover->SetUpgradeLevel(level); }
};

// At speed level 2 with the prefab's mover (10 units/s, 0.25 more per level) the boost is
// worth five levels while it lasts; a worker that arrives during a boost is not boosted.
TEST_F(WorkerAtWork, StaffBoostSpeedsWorkersUpUntilItEnds) {
    test_support::LogCapture log;
    UpgradeData speedData;
    speedData.SetID("worker_speed_under_test");
    speedData.SetUpgradeLevelDatas(std::vector<UpgradeLevel>(3));
    speedData.SetLevel(2);
    WorkerBot* early = Place<WorkerBot>(WORKER, NEAR_OVEN);
    ASSERT_NE(early, nullptr);
    auto* upgrader = early->GetGameObject().AddComponent<WorkerSpeedUpgrader>();
    upgrader->mover = early->WorkerBotMover();
    SetReflectedField(*upgrader, "upgradeData", &speedData);
    SetReflectedField(*early, "workerBotSpeedData", Ref<Upgrader>(upgrader));
    mart.Step();
    const auto speed = [](WorkerBot* worker) { return worker->Mover()->Agent()->Speed(); };
    ASSERT_FLOAT_EQ(speed(early), 10.5f);

    mart.The<DataManager>().SetShelverSpeedBuffed(1);
    EXPECT_FLOAT_EQ(speed(early), 11.75f);
    EXPECT_EQ(log.Count("shelver boost"), 1);
    WorkerBot* late = Place<WorkerBot>(WORKER, NEAR_OVEN + Vector3(2, 0, 0));
    mart.Step();
    EXPECT_FLOAT_EQ(speed(late), 10.0f);

    mart.The<DataManager>().SetShelverSpeedBuffed(0);
    EXPECT_FLOAT_EQ(speed(early), 10.5f);
    EXPECT_FLOAT_EQ(speed(late), 10.0f);
}

}  // namespace
