/*
 * Loads a fixture made from the station prefabs and checks that their parts are wired to each
 * other. SetUp loads the content and looks up the two machines; the tests then find piles and
 * other parts by their path in the scene. The production tests run the world for spans worked out
 * from each machine's own cycle time, so they do not depend on a fixed duration. The last two
 * tests run no further time and look only at how the mart finds work places and at where people
 * have to stand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "flow/MartManager.h"
#include "goods/FixedPositionProductContainer.h"
#include "goods/GoodsFixture.h"
#include "platform/nav/NavMeshObstacle.h"
#include "progression/TutorialFocus.h"
#include "stations/ManufacturingMachine.h"
#include "stations/ManufacturingMachineAnimationController.h"
#include "stations/PackagingBox.h"

using namespace engine;
using namespace goods_test;

namespace {

// The agents' radius the navigation mesh is shrunk by around obstacles.
constexpr float AGENT_RADIUS = 0.4f;

// The shipped fixture: an orange tree, a juice press and a juice shelf placed from the station
// prefabs, and a mart manager listing their work places.
class StationPrefabs : public testing::Test {
protected:
    ContentWorld content;
    ManufacturingMachine* tree = nullptr;
    ManufacturingMachine* press = nullptr;

    void SetUp() override {
        // A fatal assertion inside Load only leaves Load itself. The wrapper makes SetUp stop as
        // well, so no lookup is made in content that did not load.
        ASSERT_NO_FATAL_FAILURE(content.Load("Fixture Stations"));
        tree = content.Find<ManufacturingMachine>("Orange Tree");
        press = content.Find<ManufacturingMachine>("Juice Press");
        ASSERT_TRUE(tree && press);
    }

    // The path begins with the station's own name, so piles with the same name in different
    // stations, such as the two called Output, stay apart.
    ProductContainer* Pile(const std::string& path) {
        return content.Find<FixedPositionProductContainer>(path);
    }
    ProductData* Orange() { return content.Asset("products/orange"); }
    ProductData* Juice() { return content.Asset("products/juice"); }
};

TEST_F(StationPrefabs, OrangeTreeGrowsOrangesOntoItsOwnPile) {
    ProductContainer* output = Pile("Orange Tree/Output");
    ASSERT_TRUE(output);
    EXPECT_EQ(output->ProductData(), Orange());
    EXPECT_TRUE(Orange()->IsUnlocked()) << "an output pile of oranges has loaded";

    // Two cycles need slightly more than twice the cycle time, because each restart costs a frame;
    // the extra 0.2 s covers that.
    content.Run(tree->TimeManufacture() * 2 + 0.2);
    ASSERT_EQ(output->ProductCount(), 2);
    EXPECT_EQ(output->At(1)->CurrentData(), Orange());
}

TEST_F(StationPrefabs, JuicePressTurnsOrangesIntoJuiceAndAnimatesWhileItWorks) {
    ProductContainer* input = Pile("Juice Press/Input");
    ProductContainer* output = Pile("Juice Press/Output");
    ASSERT_TRUE(input && output);
    EXPECT_TRUE(input->IsInput());
    EXPECT_FALSE(input->IsOutput());
    EXPECT_EQ(input->ProductData(), Orange());
    EXPECT_EQ(output->ProductData(), Juice());
    Animator* animator = content.Find<Animator>("Juice Press/Body");
    ASSERT_TRUE(animator);

    // Two oranges are enough for two cycles, so the test sees the press both go straight on and
    // come to rest.
    input->GenerateObject();
    input->GenerateObject();
    // 0.4 s is longer than the material's jump of 0.3 s, so the landing has already set off the
    // animation. The first orange left the pile when the cycle started, hence one remains.
    content.Run(0.4);
    EXPECT_EQ(input->ProductCount(), 1);
    ASSERT_TRUE(animator->CurrentClip());
    EXPECT_EQ(animator->CurrentClip()->Name(), "Manufacture") << "the orange has landed";

    // Together with the 0.4 s before, this passes the end of the first cycle and the start of the
    // second, but not the second juice.
    content.Run(press->TimeManufacture());
    EXPECT_EQ(output->ProductCount(), 1);
    EXPECT_EQ(output->At(0)->CurrentData(), Juice());
    EXPECT_EQ(input->ProductCount(), 0) << "the second orange went in after the first juice";

    // Reaches past the end of the second cycle, with time left over for the animator to get back
    // to its idle clip.
    content.Run(press->TimeManufacture() + 0.6);
    EXPECT_EQ(output->ProductCount(), 2);
    EXPECT_FALSE(press->IsManufacturing());
    EXPECT_EQ(animator->CurrentClip()->Name(), "Idle");
    EXPECT_FALSE(animator->GetTrigger(ManufacturingMachineAnimationController::StartManufacture))
        << "no landing left over to restart the press while it is idle";
}

TEST_F(StationPrefabs, WorkPlacesServeTheirOwnStationsPiles) {
    auto* mart = content.Find<MartManager>("Mart");
    ASSERT_TRUE(mart);
    // The checks below go by position, so the mart's list has to name the tree before the press.
    ASSERT_EQ(mart->OutputWorkPlaces().size(), 2u);
    EXPECT_EQ(mart->OutputWorkPlaces()[0]->Container(), Pile("Orange Tree/Output"));
    EXPECT_EQ(mart->OutputWorkPlaces()[1]->Container(), Pile("Juice Press/Output"));
    // The lookup goes by what a pile takes in: oranges lead to the press, while juice leads to the
    // shelf and not to the press that makes it.
    EXPECT_EQ(mart->GetNearestInputWorkPlace({{Orange()->ID(), 1}})->Container(),
              Pile("Juice Press/Input"));
    EXPECT_EQ(mart->GetNearestInputWorkPlace({{Juice()->ID(), 1}})->Container(),
              Pile("Juice Shelf/Pile"));
    EXPECT_EQ(mart->GetStore(Juice()->ID()), content.Find<StoreShelf>("Juice Shelf"));
}

// Customers and workers walk to these points, so the navigation mesh must reach them: each
// lies outside every station's obstacle grown by the agents' radius.
TEST_F(StationPrefabs, StandingSpotsAndWorkerSlotsAreClearOfTheObstacles) {
    std::vector<std::string> points{
        "Orange Tree/Output Work Place", "Juice Press/Input Work Place",
        "Juice Press/Output Work Place", "Juice Shelf/Input Work Place",
        "Juice Shelf/Spots/Spot 0",      "Juice Shelf/Spots/Spot 1",
        "Juice Shelf/Spots/Spot 2",
    };
    // Every point is tested against all three stations, not only its own, so a station placed too
    // near its neighbour's work place fails too.
    for (const char* station : {"Orange Tree", "Juice Press", "Juice Shelf"}) {
        auto* obstacle = content.Find<NavMeshObstacle>(station);
        ASSERT_TRUE(obstacle) << station;
        const Vector3 half = obstacle->Size() * 0.5f;
        for (const std::string& path : points) {
            GameObject* point = content.world.FindByPath(path);
            ASSERT_TRUE(point) << path;
            // The obstacle's centre is an offset in the station's own space, so the point is
            // brought into that space first. This keeps the box test right for a turned station.
            const Vector3 local =
                obstacle->GetTransform().InverseTransformPoint(point->GetTransform().Position()) -
                obstacle->Center();
            // Height plays no part, as people walk on the floor. With a half width of 1, a point
            // has to be at least 1.4 from the centre along x or clear in the same way along z; the
            // corners stay square, which is a little stricter than a rounded margin.
            const bool inside = std::abs(local.x) < half.x + AGENT_RADIUS &&
                                std::abs(local.z) < half.z + AGENT_RADIUS;
            EXPECT_FALSE(inside) << path << " is inside the obstacle of " << station;
        }
    }
}

}  // namespace
