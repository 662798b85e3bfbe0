#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AutoplayPolicy.h"
#include "bots/CustomerManager.h"
#include "goods/Product.h"
#include "goods/ProductContainer.h"
#include "goods/ProductData.h"
#include "goods/StackCollector.h"
#include "platform/physics/BoxCollider.h"
#include "player/Player.h"
#include "stations/StoreShelf.h"
#include "support/FirstMart.h"
#include "vehicles/ProductRequirement.h"

using namespace engine;

namespace {

constexpr const char* FRUIT_STAND = "Shelves/Fruit Stand Area/Fruit Stand";
constexpr const char* JUICE_SHELF = "Shelves/Juice Shelf Area/Juice Shelf";
constexpr const char* PRESS_INPUT = "Machines/Juice Press Area/Juice Press/Input";

// The first mart with the orange chain open (tree, fruit stand, press and juice shelf), its
// player's hands and its customers set by each case; the policy is asked where the oranges in
// hand should go.
class AutoplayOranges : public testing::Test {
protected:
    void SetUp() override {
        mart.Reveal({"Machines/Orange Tree Area", "Shelves/Fruit Stand Area",
                     "Machines/Juice Press Area", "Shelves/Juice Shelf Area"});
        policy = std::make_unique<AutoplayPolicy>(mart.World(), true);
    }

    StoreShelf& Shelf(const std::string& path) {
        return *mart.Object(path).GetComponent<StoreShelf>();
    }
    ProductData* SoldAt(const std::string& shelf) {
        return Shelf(shelf).Container()->ProductData();
    }

    void Shopper(std::vector<ProductRequirement> lines) {
        ASSERT_NE(mart.The<CustomerManager>().SpawnCustomer(Vector3(0, 0, -10), std::move(lines)),
                  nullptr);
    }
    void Stock(const std::string& shelf, int count) {
        for (int good = 0; good < count; ++good) {
            Shelf(shelf).Container()->GenerateObject();
        }
    }
    void CarryOranges(int count) {
        for (int orange = 0; orange < count; ++orange) {
            mart.The<Player>().Collector()->Collect(SoldAt(FRUIT_STAND)->GenerateObject(nullptr));
        }
    }
    // The path of the pile whose trigger the next errand walks to.
    std::string NextPlace() {
        const std::optional<AutoplayGoal> goal = policy->Next();
        if (!goal || !goal->place) {
            return "";
        }
        return goal->place->GetGameObject().Path();
    }

    FirstMart mart;
    std::unique_ptr<AutoplayPolicy> policy;
};

// Shoppers waiting for juice that nobody has pressed wait for good, and their shelves take no
// new shoppers, so a player who always carries oranges to a short fruit stand ends up with a
// mart of cheap orders. Oranges go to the press while juice is wanted beyond what there is.
TEST_F(AutoplayOranges, GoToThePressWhileShoppersWantJuiceNobodyHasMade) {
    Shopper({ProductRequirement{SoldAt(JUICE_SHELF), 0, 4}});
    Shopper({ProductRequirement{SoldAt(FRUIT_STAND), 0, 2}});
    CarryOranges(3);
    EXPECT_EQ(NextPlace(), PRESS_INPUT);
}

TEST_F(AutoplayOranges, GoToTheShortFruitStandWhileTheJuiceShelfHoldsWhatIsWanted) {
    Shopper({ProductRequirement{SoldAt(JUICE_SHELF), 0, 4}});
    Shopper({ProductRequirement{SoldAt(FRUIT_STAND), 0, 2}});
    Stock(JUICE_SHELF, 4);
    CarryOranges(3);
    EXPECT_EQ(NextPlace(), std::string(FRUIT_STAND) + "/Pile");
}

}  // namespace
